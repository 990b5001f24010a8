// The advertising service: initialise, load a rewarded or a full-screen
// advertisement by unit identifier, test whether a loaded one can be shown, show
// it, release it. Every answer is a notice delivered on the main loop through the
// ServiceQueue, never inside the request. The local stand-in answers as set
// (succeed, fail, never) and logs what it is asked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/services/Services.h"

namespace horde {

enum class AdFormat : uint8_t { Rewarded, FullScreen };

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  double amount = 1;
  std::string type = "reward";
};

struct AdInitStatus {
  bool success = false;
  std::string message;  // the service's words about it
};

// One loaded advertisement. Its notices go to the handlers set on it; set them
// before Show. Once released (Destroy) it shows nothing and sends no more notices.
class Advertisement {
 public:
  virtual ~Advertisement() = default;
  const std::string& unitId() const { return unitId_; }
  AdFormat format() const { return format_; }
  // Loaded, not shown yet and not released.
  virtual bool CanShowAd() const = 0;
  // Shows it: opened, then (rewarded ones, watched to the end) the reward to
  // onReward, then closed; or failed to show, with an error.
  virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
  virtual void Destroy() = 0;

  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;
  // With an owner, the notices are dropped once that component is destroyed or
  // its object is marked for destruction.
  void SetOwner(const Component* owner) { owner_ = owner; hasOwner_ = owner != nullptr; }
  bool ownerGone() const { return hasOwner_ && (!owner_ || owner_->object().destroyed()); }

 protected:
  Advertisement(std::string unitId, AdFormat format) : unitId_(std::move(unitId)), format_(format) {}

 private:
  std::string unitId_;
  AdFormat format_;
  Handle<const Component> owner_;
  bool hasOwner_ = false;
};

class AdvertisingService {
 public:
  using InitDone = std::function<void(const AdInitStatus&)>;
  // ad is set on success; error is set (and ad null) on failure.
  using LoadDone = std::function<void(std::shared_ptr<Advertisement> ad, const AdError* error)>;

  virtual ~AdvertisingService() = default;
  // Starts the service; done gets the completion status. owner as for ServiceQueue::Post.
  virtual void Initialize(const AdvertisingSettings& settings, InitDone done, const Component* owner = nullptr) = 0;
  virtual bool initialized() const = 0;
  // Loads an advertisement of the unit; an empty unit identifier fails.
  virtual void Load(AdFormat format, std::string_view unitId, LoadDone done, const Component* owner = nullptr) = 0;

  // The service in use (a LocalAdvertisingService until one is set).
  static AdvertisingService& Get();
  static void Set(std::unique_ptr<AdvertisingService> service);
};

// How the local stand-in answers. Each step answers by its mode, after latency
// seconds of real time (0: on the next pump).
struct LocalAdAnswers {
  ServiceMode initialize = ServiceMode::Succeed;
  ServiceMode load = ServiceMode::Succeed;
  ServiceMode show = ServiceMode::Succeed;
  bool watchToEnd = true;  // a rewarded view earns its reward
  AdReward reward;
  float latency = 0;
  // Sets all three steps at once.
  void SetAll(ServiceMode mode) { initialize = load = show = mode; }
};

// The local stand-in: logs each request and answers as set.
class LocalAdvertisingService : public AdvertisingService {
 public:
  LocalAdvertisingService();
  LocalAdAnswers& answers() { return state_->answers; }

  void Initialize(const AdvertisingSettings& settings, InitDone done, const Component* owner = nullptr) override;
  bool initialized() const override { return state_->initialized; }
  void Load(AdFormat format, std::string_view unitId, LoadDone done, const Component* owner = nullptr) override;

  // Requests seen, for tests.
  int loads() const { return state_->loads; }
  int shows() const { return state_->shows; }

 private:
  class LocalAd;
  // Shared with the loaded ads and queued notices, which may outlive the service.
  struct State {
    LocalAdAnswers answers;
    bool initialized = false;
    int loads = 0, shows = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace horde
