// The games-service manager: one instance signing in as it is created, each key sent
// once a launch, keys reported while signed out kept in the profile until a sign-in
// (also across a restart), one sign-in at a time, the achievements screen, and a log
// that never names the signed-in player. Each test plays real launches of the scene
// "gameplay" against its own profile folder and installs its own local service.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "core/GameManager.h"
#include "menus/AchievementIds.h"
#include "menus/GamesServiceManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/GamesService.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr const char* kSecretId = "player-7f3a91";
constexpr const char* kSecretName = "Ada Quill";

struct Launch {
  Engine engine;
  HeadlessBackend backend{engine};
  GamesServiceManager* manager = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    manager = GamesServiceManager::Instance.get();
  }
};

class GamesServiceManagerTest : public ::testing::Test {
 protected:
  // A fresh local service answering as the test sets it, installed before a launch.
  LocalGamesService& Install(ServiceMode signIn, ServiceMode report = ServiceMode::Succeed) {
    auto owned = std::make_unique<LocalGamesService>();
    service_ = owned.get();
    service_->answers().signIn = signIn;
    service_->answers().report = report;
    service_->answers().playerId = kSecretId;
    service_->answers().playerName = kSecretName;
    GamesService::Set(std::move(owned));
    return *service_;
  }
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  static int Logged(const log::Capture& logs, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : logs.entries()) n += e.text.find(text) != std::string::npos;
    return n;
  }
  static double Progress(const LocalGamesService& s, std::string_view key) {
    return s.Progress(LoadServiceSettings().AchievementId(key));
  }

  TempProfileFolder profile_{"games"};
  LocalGamesService* service_ = nullptr;
};

// A sign-in at creation, then each key reaches the service once a launch however
// often play reports it; the player's identifier and name never reach the log.
TEST_F(GamesServiceManagerTest, SignsInAtCreationAndSendsEachKeyOnce) {
  log::Capture logs;
  LocalGamesService& service = Install(ServiceMode::Succeed);
  Launch game;
  ASSERT_NE(game.manager, nullptr);
  EXPECT_TRUE(service.isSignedIn());
  for (int i = 0; i < 3; ++i) game.manager->UnlockAchievement(AchievementIds::achievement_baah);
  game.manager->UnlockAchievement(AchievementIds::achievement_piece_of_cake);
  game.engine.Advance(0.1);
  EXPECT_EQ(Progress(service, AchievementIds::achievement_baah), GamesService::kFullProgress);
  EXPECT_EQ(Progress(service, AchievementIds::achievement_piece_of_cake), GamesService::kFullProgress);
  EXPECT_EQ(Logged(logs, "report progress"), 2);
  EXPECT_EQ(Logged(logs, "Achievement unlocked: " + LoadServiceSettings().AchievementId("achievement_baah")), 1);
  EXPECT_TRUE(game.manager->PendingAchievements().empty());
  EXPECT_EQ(Logged(logs, kSecretId), 0);
  EXPECT_EQ(Logged(logs, kSecretName), 0);
}

// Signed out, play starts no sign-in: the key waits in the profile, survives a
// restart and is reported once the next launch signs in.
TEST_F(GamesServiceManagerTest, KeysReportedSignedOutWaitForTheNextSignIn) {
  {
    Install(ServiceMode::Fail);
    Launch game;
    log::Capture logs;
    game.manager->UnlockAchievement(AchievementIds::achievement_howl);
    game.manager->UnlockAchievement(AchievementIds::achievement_howl);
    game.manager->UnlockAchievement(AchievementIds::achievement_im_sorry);
    game.engine.Advance(0.5);
    EXPECT_EQ(Logged(logs, "sign in"), 0) << "play never asks the player to sign in";
    EXPECT_EQ(Logged(logs, "report progress"), 0);
    EXPECT_EQ(Logged(logs, "User not authenticated!"), 2);
  }
  EXPECT_EQ(Disk().GetString(GamesServiceManager::kPendingKey), "achievement_howl;achievement_im_sorry");
  {
    LocalGamesService& service = Install(ServiceMode::Succeed);
    Launch game;
    game.engine.Advance(0.1);
    EXPECT_EQ(Progress(service, AchievementIds::achievement_howl), GamesService::kFullProgress);
    EXPECT_EQ(Progress(service, AchievementIds::achievement_im_sorry), GamesService::kFullProgress);
    EXPECT_TRUE(game.manager->PendingAchievements().empty());
  }
  EXPECT_FALSE(Disk().HasKey(GamesServiceManager::kPendingKey));
}

// A refused report is not sent again in the same launch, stays kept, and goes out
// after the next successful sign-in.
TEST_F(GamesServiceManagerTest, RefusedReportWaitsForTheNextSignIn) {
  LocalGamesService& service = Install(ServiceMode::Succeed, ServiceMode::Fail);
  Launch game;
  log::Capture logs;
  game.manager->UnlockAchievement(AchievementIds::achievement_quack);
  game.engine.Advance(0.1);
  game.manager->UnlockAchievement(AchievementIds::achievement_quack);
  game.engine.Advance(0.1);
  EXPECT_EQ(Logged(logs, "report progress"), 1);
  EXPECT_EQ(Logged(logs, "Failed to unlock achievement: "), 1);
  EXPECT_EQ(game.manager->PendingAchievements(), std::vector<std::string>{"achievement_quack"});
  service.answers().report = ServiceMode::Succeed;
  game.manager->SignOut();
  game.engine.Advance(0.1);
  EXPECT_EQ(Progress(service, AchievementIds::achievement_quack), GamesService::kFullProgress);
  EXPECT_TRUE(game.manager->PendingAchievements().empty());
}

// One sign-in at a time: asking again while one is under way starts nothing.
TEST_F(GamesServiceManagerTest, OneSignInAtATime) {
  log::Capture logs;
  Install(ServiceMode::NeverReady);
  Launch game;
  EXPECT_TRUE(game.manager->IsSigningIn());
  game.manager->SignOut();
  game.manager->LoginToGamesService();
  game.engine.Advance(0.1);
  EXPECT_EQ(Logged(logs, "local games service: sign in"), 1);
}

// The achievements screen opens only for a signed-in player; signed out it warns
// and starts no sign-in.
TEST_F(GamesServiceManagerTest, AchievementsScreenNeedsASignedInPlayer) {
  const struct {
    ServiceMode signIn;
    int shown;
    int warnings;
  } cases[] = {{ServiceMode::Succeed, 1, 0}, {ServiceMode::Fail, 0, 1}};
  for (const auto& c : cases) {
    LocalGamesService& service = Install(c.signIn);
    Launch game;
    log::Capture logs;
    game.manager->ShowAchievements();
    game.engine.Advance(0.1);
    EXPECT_EQ(service.achievementsShown(), c.shown);
    EXPECT_EQ(Logged(logs, "User not authenticated! Cannot show achievements."), c.warnings);
    EXPECT_EQ(Logged(logs, "sign in"), 0);
  }
}

// A second copy removes itself and the first stays the instance.
TEST_F(GamesServiceManagerTest, SecondCopyRemovesItself) {
  Install(ServiceMode::Succeed);
  Launch game;
  GamesServiceManager* first = game.manager;
  Object* copy = game.engine.CreateObject("GamesServiceManager");
  copy->AddComponent<GamesServiceManager>();
  game.engine.Advance(0.1);
  EXPECT_EQ(GamesServiceManager::Instance.get(), first);
  int copies = 0;
  for (Object* root : game.engine.roots()) copies += root->GetComponent<GamesServiceManager>() != nullptr;
  EXPECT_EQ(copies, 1);
}

// Every key has its own identifier in the service settings, none of them a key.
TEST_F(GamesServiceManagerTest, EveryKeyHasAnIdentifierInTheSettings) {
  log::Capture logs;
  const ServiceSettings settings = LoadServiceSettings();
  std::vector<std::string> ids;
  for (std::string_view key : AchievementIds::kAll) {
    const std::string id = settings.AchievementId(key);
    EXPECT_NE(id, key);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
    ids.push_back(id);
  }
  EXPECT_FALSE(logs.Contains(LogLevel::Warning, "no identifier"));
}

}  // namespace
}  // namespace horde
