// The one component that talks to the online games service: signs the player in when
// it is created, reports achievements by their keys (AchievementIds) and opens the
// service's achievements screen. It exists once while the game runs (a second copy
// removes its own object) and outlives scene changes; reporters reach it through
// Instance.
//
// Play never waits for the service and never asks the player to sign in: a key
// reported while signed out is kept in the profile ("pendingAchievements") and
// reported after the next successful sign-in. Each key goes to the service at most
// once a launch; one that the service refuses stays kept for the next sign-in. At
// most one sign-in is under way at a time. The player's service identifier and name
// never reach the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/services/GamesService.h"
#include "platform/services/Services.h"

namespace horde {

class Store;

class GamesServiceManager : public Component {
 public:
  // The profile key of the keys waiting for a signed-in player, in list form ("a;b").
  static constexpr std::string_view kPendingKey = "pendingAchievements";

  // The one instance; none until the first copy is created. Written only here.
  static Handle<GamesServiceManager> Instance;

  void Created() override;

  // Reports the achievement of that key (an AchievementIds constant) as unlocked.
  // Never fails and never blocks; any number of calls, for any key.
  void UnlockAchievement(std::string_view key);
  // Adds steps to an incremental achievement while signed in; dropped otherwise.
  void IncrementAchievement(std::string_view key, int steps);
  // Opens the service's achievements screen while signed in; otherwise a warning
  // (no sign-in).
  void ShowAchievements();
  // Starts a new sign-in.
  void SignOut();
  // The start-up: the service's diagnostic log on, the service activated, sign-in.
  void InitializeGamesService();
  // Asks the service to sign the player in, unless a sign-in is under way.
  void LoginToGamesService();

  bool IsSignedIn() const;
  bool IsSigningIn() const { return signingIn_; }
  // The keys kept for the next sign-in, as the profile holds them.
  std::vector<std::string> PendingAchievements() const;
  // How many keys went to the service this launch (each once).
  size_t reportedCount() const { return sent_.size(); }

 private:
  void OnSignIn(SignInStatus status);
  // Sends every kept key that is not on its way; refused ones only after a sign-in.
  void ReportPending(bool retryRefused);
  void Report(const std::string& key);
  void Keep(const std::string& key, bool kept);
  Store* Profile() const;
  static bool Contains(const std::vector<std::string>& keys, std::string_view key);

  ServiceSettings settings_;
  std::vector<std::string> sent_;      // keys sent this launch (answered or on their way)
  std::vector<std::string> inFlight_;  // keys sent and not answered yet
  bool signingIn_ = false;
};

}  // namespace horde
