/*
 * Keeps unlocked achievements in the profile until the games service confirms them. An unlock made
 * while signed out is only listed there; one made while signed in is listed first, then sent, and
 * leaves the list on a successful answer. Within a launch, sent_ stops repeated reports and
 * inFlight_ stops a second sending while an answer is due. A successful sign-in sends again
 * whatever is still listed, refused keys included. Callbacks that touch the component go through a
 * Handle, as an answer may come after it is gone.
 */
#include "menus/GamesServiceManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"

namespace horde {

Handle<GamesServiceManager> GamesServiceManager::Instance;

namespace {

constexpr char kListSeparator = ';';

// Empty parts are dropped: "a;;b" gives "a", then an empty part that is skipped, then "b". An
// empty text gives an empty list.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const size_t end = text.find(kListSeparator);
    std::string_view part = text.substr(0, end);
    if (!part.empty()) out.emplace_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// The inverse of SplitList, provided that no key contains the separator; such a key would come
// back as two.
std::string JoinList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    if (!out.empty()) out += kListSeparator;
    out += k;
  }
  return out;
}

}  // namespace

void GamesServiceManager::Created() {
  // A second copy must return before InitializeGamesService, or it would start a sign-in of its
  // own.
  if (Instance && Instance.get() != this) {
    engine().Destroy(&object());
    return;
  }
  Instance = this;
  object().keepOnSceneLoad = true;
  settings_ = LoadServiceSettings();
  InitializeGamesService();
}

void GamesServiceManager::InitializeGamesService() {
  GamesService::Get().Activate(true);
  LoginToGamesService();
}

void GamesServiceManager::LoginToGamesService() {
  if (signingIn_) return;
  // Set before the call, so that an answer given during SignIn still ends with the flag cleared by
  // OnSignIn.
  signingIn_ = true;
  Handle<GamesServiceManager> self(this);
  GamesService::Get().SignIn(
      [self](SignInStatus status) {
        if (GamesServiceManager* m = self.get()) m->OnSignIn(status);
      },
      this);
}

void GamesServiceManager::OnSignIn(SignInStatus status) {
  // Cleared for every outcome; otherwise LoginToGamesService would refuse all later attempts after
  // one failure.
  signingIn_ = false;
  switch (status) {
    case SignInStatus::Success:
      // Who signed in stays between the player and the service.
      log::Message("GamesServiceManager: signed in to the games service.");
      ReportPending(true);
      break;
    case SignInStatus::InternalError:
      log::Error(
          "GamesServiceManager: sign-in failed with an internal error. Check the app signature, the games "
          "service's app on the device and the device logs.");
      break;
    case SignInStatus::Canceled:
      log::Message("GamesServiceManager: the player cancelled the sign-in.");
      break;
    default:
      log::Error("GamesServiceManager: sign-in failed with status {}. It may be a network issue, permissions or "
                 "an unknown error.",
                 SignInStatusName(status));
      break;
  }
}

bool GamesServiceManager::IsSignedIn() const { return GamesService::Get().isSignedIn(); }

void GamesServiceManager::UnlockAchievement(std::string_view key) {
  // A key already sent this launch stops here even if the service refused it; only
  // ReportPending(true), after a sign-in, sends it again.
  if (key.empty() || Contains(sent_, key)) return;
  const std::string k(key);
  if (!IsSignedIn()) {
    const std::vector<std::string> pending = PendingAchievements();
    if (std::find(pending.begin(), pending.end(), k) != pending.end()) return;
    log::Warning("User not authenticated! The achievement {} is kept for the next sign-in.", k);
    Keep(k, true);
    return;
  }
  // The service may have signed in on its own since the last report.
  ReportPending(false);
  // ReportPending may just have sent this very key from the kept list. If not, it is kept before
  // it is sent, so it survives in the profile if the game ends before the answer.
  if (!Contains(sent_, key)) {
    Keep(k, true);
    Report(k);
  }
}

void GamesServiceManager::ReportPending(bool retryRefused) {
  if (!IsSignedIn()) return;
  // The loop walks its own copy of the list, so an answer that makes Keep rewrite the profile
  // meanwhile does not disturb it.
  for (const std::string& key : PendingAchievements()) {
    if (Contains(inFlight_, key) || (!retryRefused && Contains(sent_, key))) continue;
    Report(key);
  }
}

void GamesServiceManager::Report(const std::string& key) {
  // A key sent again after a refusal is already here, so reportedCount still counts it once.
  if (!Contains(sent_, key)) sent_.push_back(key);
  inFlight_.push_back(key);
  const std::string id = settings_.AchievementId(key);
  Handle<GamesServiceManager> self(this);
  GamesService::Get().UnlockAchievement(
      id,
      [self, key, id](bool ok) {
        GamesServiceManager* m = self.get();
        if (m)
          if (auto it = std::find(m->inFlight_.begin(), m->inFlight_.end(), key); it != m->inFlight_.end())
            m->inFlight_.erase(it);
        if (!ok) {
          log::Error("Failed to unlock achievement: {}", id);
          return;
        }
        log::Message("Achievement unlocked: {}", id);
        if (m) m->Keep(key, false);
      },
      this);
}

void GamesServiceManager::IncrementAchievement(std::string_view key, int steps) {
  if (!IsSignedIn()) return;
  const std::string id = settings_.AchievementId(key);
  GamesService::Get().IncrementAchievement(
      id, steps,
      [id, steps](bool ok) {
        if (ok) log::Message("Achievement incremented: {0} by {1} steps", id, steps);
        else log::Error("Failed to increment achievement: {}", id);
      },
      this);
}

void GamesServiceManager::ShowAchievements() {
  if (!IsSignedIn()) {
    log::Warning("User not authenticated! Cannot show achievements.");
    return;
  }
  GamesService::Get().ShowAchievementsUI();
}

void GamesServiceManager::SignOut() {
  LoginToGamesService();
  log::Message("GamesServiceManager: the games-service sign-in was cleared; the next launch asks for it again.");
}

bool GamesServiceManager::Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

Store* GamesServiceManager::Profile() const {
  Object* o = engine().FindWithTag("manager");
  GameManager* gm = o ? o->GetComponent<GameManager>() : nullptr;
  return gm ? gm->profile() : nullptr;
}

std::vector<std::string> GamesServiceManager::PendingAchievements() const {
  Store* store = Profile();
  return store ? SplitList(store->GetString(kPendingKey)) : std::vector<std::string>{};
}

void GamesServiceManager::Keep(const std::string& key, bool kept) {
  Store* store = Profile();
  if (!store) return;
  std::vector<std::string> pending = SplitList(store->GetString(kPendingKey));
  const auto it = std::find(pending.begin(), pending.end(), key);
  // Nothing to do when the list is already as asked. This keeps duplicates out and guarantees that
  // the erase below has a valid position.
  if (kept == (it != pending.end())) return;
  if (kept) pending.push_back(key);
  else pending.erase(it);
  if (pending.empty()) store->DeleteKey(kPendingKey);
  else store->SetString(kPendingKey, JoinList(pending));
}

}  // namespace horde
