/*
 * Keeps one process-wide games service and implements a local one whose answers come from
 * settings. Sign-in and reports fix their outcome when requested, then queue a notice through
 * ServiceQueue::Deliver; the state change and the callback both happen when that notice runs.
 * Progress and increments share Answer, which receives the change to make as a function. Queued
 * notices hold the shared State, so they stay valid after Set replaces the service.
 */
#include "platform/services/GamesService.h"

#include <algorithm>

#include "platform/Log.h"

namespace horde {
namespace {
std::unique_ptr<GamesService>& Installed() {
  static std::unique_ptr<GamesService> service;
  return service;
}

// Indexed by the numeric value of SignInStatus, so the order must match the enum.
constexpr const char* kStatusNames[] = {"Success", "InternalError", "Canceled", "NetworkError", "NotConfigured"};
}  // namespace

std::string_view SignInStatusName(SignInStatus status) { return kStatusNames[static_cast<int>(status)]; }

GamesService& GamesService::Get() {
  auto& s = Installed();
  if (!s) s = std::make_unique<LocalGamesService>();
  return *s;
}

void GamesService::Set(std::unique_ptr<GamesService> service) { Installed() = std::move(service); }

// --- the stand-in ----------------------------------------------------------------

LocalGamesService::LocalGamesService() : state_(std::make_shared<State>()) {}

// Adds a zeroed record for an unknown identifier. The reference holds only until the next record
// is added, since the vector may reallocate.
LocalGamesService::Record& LocalGamesService::State::Of(std::string_view id) {
  for (Record& r : records)
    if (r.id == id) return r;
  records.push_back({std::string(id)});
  return records.back();
}

// Lookup for the queries, so asking about an unknown achievement creates no record.
const LocalGamesService::Record* LocalGamesService::State::Find(std::string_view id) const {
  for (const Record& r : records)
    if (r.id == id) return &r;
  return nullptr;
}

void LocalGamesService::Activate(bool debugLog) {
  log::Message("local games service: activated (debug log {})", debugLog);
}

void LocalGamesService::SignIn(SignInDone done, const Component* owner) {
  log::Message("local games service: sign in");
  const LocalGamesAnswers& a = state_->answers;
  if (a.signIn == ServiceMode::NeverReady) return;
  SignInStatus status = a.signIn == ServiceMode::Succeed ? SignInStatus::Success : a.failStatus;
  // A failStatus of Success would turn a failing sign-in into a working one, so it becomes
  // InternalError.
  if (status == SignInStatus::Success && a.signIn != ServiceMode::Succeed) status = SignInStatus::InternalError;
  // signedIn is set inside the notice, so a notice dropped because its owner is gone drops the
  // sign-in too.
  ServiceQueue::Deliver([state = state_, status, done] {
    if (status == SignInStatus::Success) state->signedIn = true;
    if (done) done(status);
  }, owner, a.latency);
}

// Success needs a signed-in player and a service set to succeed; nothing is kept otherwise.
void LocalGamesService::Answer(bool ok, ReportDone done, const Component* owner,
                               std::function<void(State&)> onSuccess) {
  const LocalGamesAnswers& a = state_->answers;
  if (a.report == ServiceMode::NeverReady) return;
  // Decided at the request, not when the notice runs: a first report made right after SignIn,
  // before any pump, answers false even though the sign-in notice is queued ahead of it.
  ok = ok && state_->signedIn && a.report == ServiceMode::Succeed;
  ServiceQueue::Deliver([state = state_, ok, done, onSuccess = std::move(onSuccess)] {
    if (ok) onSuccess(*state);
    if (done) done(ok);
  }, owner, a.latency);
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double progress, ReportDone done,
                                       const Component* owner) {
  log::Message("local games service: report progress {} of '{}'", progress, achievementId);
  // The comparison is also false for NaN, which therefore fails and is never stored.
  bool ok = !achievementId.empty() && progress >= 0;
  Answer(ok, std::move(done), owner, [id = std::string(achievementId), progress](State& s) {
    Record& r = s.Of(id);
    // Capped at full progress and never lowered: reports of 40, 150 and 60 leave 40, 100 and 100.
    r.progress = std::max(r.progress, std::min(progress, kFullProgress));
  });
}

void LocalGamesService::IncrementAchievement(std::string_view achievementId, int steps, ReportDone done,
                                             const Component* owner) {
  log::Message("local games service: increment '{}' by {} steps", achievementId, steps);
  bool ok = !achievementId.empty() && steps > 0;
  Answer(ok, std::move(done), owner, [id = std::string(achievementId), steps](State& s) { s.Of(id).steps += steps; });
}

void LocalGamesService::ShowAchievementsUI() {
  log::Message("local games service: show achievements");
  if (state_->signedIn) ++state_->shown;
}

double LocalGamesService::Progress(std::string_view achievementId) const {
  const Record* r = state_->Find(achievementId);
  return r ? r->progress : 0.0;
}

int LocalGamesService::Steps(std::string_view achievementId) const {
  const Record* r = state_->Find(achievementId);
  return r ? r->steps : 0;
}

}  // namespace horde
