/*
 * Provides the installed advertising service and a local one that plays out configured answers
 * instead of showing ads. Initialize has to be delivered with success before Load can succeed, and
 * Load hands out an ad that can be shown once. Outcomes reach the caller through callbacks handed
 * to ServiceQueue with the configured latency. The local service and its ads share one State, so
 * an ad keeps its answers and counters after the service is replaced.
 */
#include "platform/services/AdvertisingService.h"

#include "platform/Log.h"

namespace horde {
namespace {
std::unique_ptr<AdvertisingService>& Installed() {
  static std::unique_ptr<AdvertisingService> service;
  return service;
}

const char* FormatName(AdFormat f) { return f == AdFormat::Rewarded ? "rewarded" : "full-screen"; }

// Error codes of the stand-in.
constexpr int kNotInitialized = 1;
constexpr int kNoFill = 3;
constexpr int kInvalidRequest = 8;
constexpr int kNotReady = 9;
constexpr int kShowFailed = 10;
}  // namespace

AdvertisingService& AdvertisingService::Get() {
  auto& s = Installed();
  // Also runs after Set(nullptr), so Get then returns a fresh, uninitialized local service.
  if (!s) s = std::make_unique<LocalAdvertisingService>();
  return *s;
}

void AdvertisingService::Set(std::unique_ptr<AdvertisingService> service) { Installed() = std::move(service); }

// --- the stand-in ----------------------------------------------------------------

class LocalAdvertisingService::LocalAd : public Advertisement,
                                         public std::enable_shared_from_this<LocalAd> {
 public:
  LocalAd(std::shared_ptr<State> state, std::string unit, AdFormat format)
      : Advertisement(std::move(unit), format), state_(std::move(state)) {}

  bool CanShowAd() const override { return !shown_ && !released_; }

  void Show(std::function<void(const AdReward&)> onReward) override {
    ++state_->shows;
    log::Message("local advertising: show {} ad '{}'", FormatName(format()), unitId());
    auto self = shared_from_this();
    if (!CanShowAd()) {
      Notify([self] {
        if (self->onFailedToShow) self->onFailedToShow({kNotReady, "the ad was already shown or released"});
      });
      return;
    }
    const LocalAdAnswers& a = state_->answers;
    // No callback comes, and shown_ stays false, so CanShowAd does not change.
    if (a.show == ServiceMode::NeverReady) return;
    if (a.show == ServiceMode::Fail) {
      Notify([self] {
        if (self->onFailedToShow) self->onFailedToShow({kShowFailed, "the local stand-in is set to fail"});
      });
      return;
    }
    // Set before the callbacks are queued, so a second Show in the meantime gets kNotReady.
    shown_ = true;
    Notify([self] {
      if (self->onOpened) self->onOpened();
    });
    if (format() == AdFormat::Rewarded && a.watchToEnd) {
      // Queued between opened and closed with the same latency. The reward is copied now, so later
      // changes to the answers do not alter it.
      Notify([r = a.reward, onReward = std::move(onReward)] {
        if (onReward) onReward(r);
      });
    }
    Notify([self] {
      if (self->onClosed) self->onClosed();
    });
  }

  void Destroy() override { released_ = true; }

 private:
  // Delivered on the main loop, unless released or the owner is gone by then.
  void Notify(std::function<void()> fn) {
    ServiceQueue::Deliver([self = shared_from_this(), fn = std::move(fn)] {
      // Checked at delivery, not when queued: Destroy after Show also silences callbacks still
      // waiting, the reward included.
      if (!self->released_ && !self->ownerGone()) fn();
    }, nullptr, state_->answers.latency);
  }

  std::shared_ptr<State> state_;
  bool shown_ = false;
  bool released_ = false;
};

LocalAdvertisingService::LocalAdvertisingService() : state_(std::make_shared<State>()) {}

void LocalAdvertisingService::Initialize(const AdvertisingSettings& settings, InitDone done,
                                         const Component* owner) {
  log::Message("local advertising: initialize (game id '{}', test mode {})", settings.gameId, settings.testMode);
  const LocalAdAnswers& a = state_->answers;
  if (a.initialize == ServiceMode::NeverReady) return;
  bool ok = a.initialize == ServiceMode::Succeed;
  // Holds the state, not this, so the service may be replaced meanwhile. initialized turns true
  // only on delivery; a first Load issued before that fails with kNotInitialized even when ok is
  // true.
  ServiceQueue::Deliver([state = state_, ok, done] {
    if (ok) state->initialized = true;
    if (done) done({ok, ok ? "local stand-in ready" : "the local stand-in is set to fail"});
  }, owner, a.latency);
}

void LocalAdvertisingService::Load(AdFormat format, std::string_view unitId, LoadDone done,
                                   const Component* owner) {
  ++state_->loads;
  log::Message("local advertising: load {} ad '{}'", FormatName(format), unitId);
  const LocalAdAnswers& a = state_->answers;
  auto fail = [&](int code, std::string message) {
    // The error lives in the closure, so done may use the pointer only during the call.
    ServiceQueue::Deliver([done, e = AdError{code, std::move(message)}] {
      if (done) done(nullptr, &e);
    }, owner, a.latency);
  };
  // Misuse is tested before the configured mode, so it is reported even under NeverReady.
  if (!state_->initialized) return fail(kNotInitialized, "the advertising service is not initialized");
  if (unitId.empty()) return fail(kInvalidRequest, "empty ad unit identifier");
  if (a.load == ServiceMode::NeverReady) return;
  if (a.load == ServiceMode::Fail) return fail(kNoFill, "no ad to show (the local stand-in is set to fail)");
  auto ad = std::make_shared<LocalAd>(state_, std::string(unitId), format);
  ad->SetOwner(owner);
  // The closure holds the ad; unless done keeps a copy of the pointer, the ad goes with it.
  ServiceQueue::Deliver([done, ad] {
    if (done) done(ad, nullptr);
  }, owner, a.latency);
}

}  // namespace horde
