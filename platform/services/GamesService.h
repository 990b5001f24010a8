// The online games service: sign-in with a status, the signed-in player's
// identifier and name, achievement progress (100 unlocks), increments of
// incremental achievements and the service's own achievements screen. Answers
// are notices on the main loop (ServiceQueue), never inside the request. The
// local stand-in answers as set and keeps what was reported, for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/Services.h"

namespace horde {

class Component;

enum class SignInStatus : uint8_t { Success, InternalError, Canceled, NetworkError, NotConfigured };
// "Success", "InternalError", "Canceled", "NetworkError", "NotConfigured".
std::string_view SignInStatusName(SignInStatus status);

class GamesService {
 public:
  static constexpr double kFullProgress = 100.0;
  using SignInDone = std::function<void(SignInStatus)>;
  using ReportDone = std::function<void(bool success)>;

  virtual ~GamesService() = default;
  // Switches the service's own diagnostic log on or off and makes it the game's
  // games service.
  virtual void Activate(bool debugLog) = 0;
  // Signs the local player in; done gets the status. owner as for ServiceQueue::Post.
  virtual void SignIn(SignInDone done, const Component* owner = nullptr) = 0;
  virtual bool isSignedIn() const = 0;
  // Empty while not signed in.
  virtual std::string playerId() const = 0;
  virtual std::string playerName() const = 0;
  // Reports progress 0..100 (100: unlocked) of an achievement identifier.
  virtual void ReportProgress(std::string_view achievementId, double progress, ReportDone done,
                              const Component* owner = nullptr) = 0;
  // Adds steps to an incremental achievement.
  virtual void IncrementAchievement(std::string_view achievementId, int steps, ReportDone done,
                                    const Component* owner = nullptr) = 0;
  // Opens the service's achievements screen.
  virtual void ShowAchievementsUI() = 0;

  // Reports full progress.
  void UnlockAchievement(std::string_view achievementId, ReportDone done, const Component* owner = nullptr) {
    ReportProgress(achievementId, kFullProgress, std::move(done), owner);
  }

  // The service in use (a LocalGamesService until one is set).
  static GamesService& Get();
  static void Set(std::unique_ptr<GamesService> service);
};

// How the local stand-in answers, after latency seconds of real time (0: on the
// next pump).
struct LocalGamesAnswers {
  ServiceMode signIn = ServiceMode::Succeed;
  SignInStatus failStatus = SignInStatus::Canceled;  // the status of a failing sign-in
  ServiceMode report = ServiceMode::Succeed;         // progress and increments
  std::string playerId = "local-player";
  std::string playerName = "Player";
  float latency = 0;
  void SetAll(ServiceMode mode) { signIn = report = mode; }
};

// The local stand-in: logs each request, answers as set, and keeps the progress
// and steps that were reported successfully.
class LocalGamesService : public GamesService {
 public:
  LocalGamesService();
  LocalGamesAnswers& answers() { return state_->answers; }

  void Activate(bool debugLog) override;
  void SignIn(SignInDone done, const Component* owner = nullptr) override;
  bool isSignedIn() const override { return state_->signedIn; }
  std::string playerId() const override { return state_->signedIn ? state_->answers.playerId : std::string(); }
  std::string playerName() const override { return state_->signedIn ? state_->answers.playerName : std::string(); }
  void ReportProgress(std::string_view achievementId, double progress, ReportDone done,
                      const Component* owner = nullptr) override;
  void IncrementAchievement(std::string_view achievementId, int steps, ReportDone done,
                            const Component* owner = nullptr) override;
  void ShowAchievementsUI() override;

  // What the service holds: best progress and total steps per identifier (0 when none).
  double Progress(std::string_view achievementId) const;
  int Steps(std::string_view achievementId) const;
  int achievementsShown() const { return state_->shown; }

 private:
  struct Record {
    std::string id;
    double progress = 0;
    int steps = 0;
  };
  struct State {
    LocalGamesAnswers answers;
    bool signedIn = false;
    int shown = 0;
    std::vector<Record> records;
    Record& Of(std::string_view id);
    const Record* Find(std::string_view id) const;
  };
  void Answer(bool ok, ReportDone done, const Component* owner, std::function<void(State&)> onSuccess);
  std::shared_ptr<State> state_;
};

}  // namespace horde
