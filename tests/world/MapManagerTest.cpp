// The run director in the scene "gameplay": team XP and level-ups, the spawn on kills
// with its interval and cap, the starting zombies of each map, the spawn table, where
// zombies enter play, the kill achievements, the level events with the bank, the run
// reset and the players' characters. Actor templates here are plain objects named by
// kind, so what the pool made can be counted whatever the zombies themselves do.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterStats.h"
#include "core/GameManager.h"
#include "menus/GamesServiceManager.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/Services.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/ZombieTemplates.h"
#include "tests/support/JoinPlayers.h"
#include "tests/support/GameplayTest.h"
#include "menus/GamesServiceManager.h"
#include "world/MapManager.h"
#include "world/SpawnTable.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

constexpr int32_t kActorKinds[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 200};

class MapManagerTest : public GameplayTest {
 protected:
  MapManagerTest() : GameplayTest({.seed = 7}) {}
  void SetUp() override {
    GameplayTest::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t kind : kActorKinds) {
      const std::string name = "kind" + std::to_string(kind);
      *map_->ZombieTemplateField(kind) = Template{name, [name](Object& root) { root.name = name; }};
    }
  }
  void TearDown() override { GamesService::Set(std::make_unique<LocalGamesService>()); }

  // Joined players who picked these animals, with their characters made as a run does.
  std::vector<CharacterObject*> Join(std::initializer_list<int32_t> charIds) {
    return JoinPlayers(engine_, *gm_, *map_, charIds);
  }
  // Actors in the pool by the kind their template names.
  std::map<std::string, int> PoolByKind() const {
    std::map<std::string, int> out;
    for (const Handle<Object>& h : map_->zombiePool)
      if (h) ++out[h->name];
    return out;
  }
  // Runs the clock on to game time t.
  void AdvanceTo(double t) { engine_.Advance(t - engine_.gameTime()); }
};

// The requirement is a float formula; the worked values of each level must come out
// exactly, and the target-level form must agree with it.
TEST_F(MapManagerTest, XpRequirementMatchesTheWorkedValues) {
  const struct {
    int32_t level;
    float need;
  } cases[] = {{1, 55.6f}, {2, 62.8f}, {3, 71.6f}, {4, 82}, {5, 94},
               {10, 178}, {15, 302}, {20, 466}, {25, 670}, {29, 862}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(map_->RequiredXP(c.level), c.need);
    EXPECT_EQ(map_->GetRequiredEssence(c.level + 1), map_->RequiredXP(c.level));
  }
}

TEST_F(MapManagerTest, SpawnIntervalShrinksPerLevelDownToOneSecond) {
  const struct {
    int32_t level;
    float seconds;
  } cases[] = {{1, 3}, {10, 2.37f}, {20, 1.67f}, {29, 1.04f}, {30, 1}, {40, 1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(map_->SpawnInterval(c.level), c.seconds) << c.level;
}

// One call gains one level and drops the excess; the panel opens with it.
TEST_F(MapManagerTest, AddXpGainsOneLevelAndLosesTheExcess) {
  Join({1});
  map_->AddXP(200);
  EXPECT_EQ(map_->currentLevel, 2);
  EXPECT_EQ(map_->currentXP, 0);
  EXPECT_TRUE(gm_->isLevelUpPause);
  EXPECT_EQ(engine_.timeScale(), 0);
}

TEST_F(MapManagerTest, NoLevelUpWhileEveryPlayerIsDeadOrWithNobody) {
  map_->AddXP(200);
  EXPECT_EQ(map_->currentLevel, 1) << "no player joined";
  CharacterObject* c = Join({1})[0];
  c->myCharStats->Health = 0;
  map_->AddXP(200);
  EXPECT_EQ(map_->currentLevel, 1);
  EXPECT_FLOAT_EQ(map_->currentXP, 400) << "XP keeps growing";
  EXPECT_FALSE(gm_->isLevelUpPause);
}

// However much XP comes in, the team stops at level 30 and the panel stays shut there.
TEST_F(MapManagerTest, LevelNeverPassesThirty) {
  Join({1});
  for (int i = 0; i < 40; ++i) {
    gm_->isLevelUpPause = false;
    map_->AddXP(100000);
  }
  EXPECT_EQ(map_->currentLevel, kBossLevel);
  gm_->isLevelUpPause = false;
  map_->RefreshXP();
  EXPECT_FALSE(gm_->isLevelUpPause);
  EXPECT_EQ(map_->currentLevel, kBossLevel);
}

TEST_F(MapManagerTest, StartingZombiesFollowTheMap) {
  map_->GenerateStartingZombies(1);
  EXPECT_EQ(PoolByKind(), (std::map<std::string, int>{{"kind100", 5}}));
  map_->RemoveHideAllZombies();
  map_->zombiePool.clear();
  map_->GenerateStartingZombies(5);
  EXPECT_EQ(PoolByKind(), (std::map<std::string, int>{
                              {"kind100", 13}, {"kind101", 2}, {"kind102", 1}, {"kind103", 1}, {"kind111", 1}}));
  for (const Handle<Object>& h : map_->zombiePool) EXPECT_TRUE(h->activeSelf());
  EXPECT_EQ(map_->currentZombies, 0) << "starting zombies are not counted";
  map_->zombiePool.clear();
  map_->GenerateStartingZombies(9);
  EXPECT_TRUE(map_->zombiePool.empty());
}

// With the real zombies: a pooled actor is reused only for the kind it last had, and
// every handed-out zombie enters off screen around the players.
TEST_F(MapManagerTest, PoolReusesAnActorOnlyForItsOwnKind) {
  for (int32_t kind : {100, 101, 103}) *map_->ZombieTemplateField(kind) = ZombieTemplate(kind);
  Join({1});
  map_->GenerateStartingZombies(2);
  ASSERT_EQ(map_->zombiePool.size(), 9u);
  Object* fat = nullptr;
  for (const Handle<Object>& h : map_->zombiePool) {
    ASSERT_TRUE(h->activeSelf());
    EXPECT_GE(Vec3::Distance(h->position(), {}), MapManager::kSpawnDistanceMin - 0.01f);
    if (h->GetComponent<ZombieObject>()->myCharacterID == 101) fat = h.get();
  }
  ASSERT_NE(fat, nullptr);
  map_->RemoveHideAllZombies();
  for (const Handle<Object>& h : map_->zombiePool) EXPECT_FALSE(h->activeSelf());

  Object* spitter = map_->ReturnOrCreateZombie(103);
  EXPECT_NE(spitter, fat);
  EXPECT_EQ(map_->zombiePool.size(), 10u) << "a new spitter copy";
  EXPECT_EQ(map_->ReturnOrCreateZombie(101), fat);
  EXPECT_EQ(map_->ReturnOrCreateZombie(42), nullptr);
  EXPECT_EQ(map_->zombiePool.size(), 10u);
}

// Fault guarded: a pooled copy made but never handed out was never switched on, so
// switching it off told it nothing and it was not marked parked with the others.
TEST_F(MapManagerTest, ClearingThePoolParksCopiesNeverHandedOut) {
  for (int32_t kind : {100, 102}) *map_->ZombieTemplateField(kind) = ZombieTemplate(kind);
  Join({1});
  map_->GenerateStartingZombies(1);
  Object* made = map_->ReturnOrCreateZombie(102);
  ASSERT_NE(made, nullptr);
  ASSERT_FALSE(made->activeSelf());
  map_->RemoveHideAllZombies();
  ASSERT_GE(map_->zombiePool.size(), 2u);
  for (const Handle<Object>& h : map_->zombiePool) {
    SCOPED_TRACE(h->name);
    const ZombieObject* z = h->GetComponent<ZombieObject>();
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(h->activeSelf());
    EXPECT_TRUE(z->isHibernating);
    EXPECT_FALSE(z->canMove);
  }
}

// Kills bring at most one zombie per interval and none from the boss stage on.
TEST_F(MapManagerTest, KillsSpawnByIntervalAndNeverFromLevelThirty) {
  gm_->currentMapChoose = 1;
  AdvanceTo(5);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, 1);
  AdvanceTo(6);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, 1) << "1 s later at level 1 (interval 3 s)";
  AdvanceTo(8.05);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, 2);

  map_->currentLevel = 29;
  AdvanceTo(9.0);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, 2) << "0.95 s is inside 1.04 s";
  AdvanceTo(9.2);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, 3);

  map_->currentLevel = 30;
  const size_t pool = map_->zombiePool.size();
  for (double t = 20; t < 40; t += 5) {
    AdvanceTo(t);
    map_->OnZombieKilled();
  }
  EXPECT_EQ(map_->currentZombies, 3);
  EXPECT_EQ(map_->zombiePool.size(), pool);
}

TEST_F(MapManagerTest, KillsStopAddingAtTheCap) {
  gm_->currentMapChoose = 1;
  map_->currentZombies = MapManager::maxZombies - 1;
  AdvanceTo(5);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, MapManager::maxZombies);
  AdvanceTo(10);
  map_->OnZombieKilled();
  EXPECT_EQ(map_->currentZombies, MapManager::maxZombies);
  EXPECT_EQ(map_->zombiePool.size(), 1u);
  map_->GenerateBossHelpers5();
  EXPECT_EQ(map_->currentZombies, MapManager::maxZombies) << "boss helpers are not counted";
  EXPECT_EQ(PoolByKind()["kind111"], 4);
}

TEST_F(MapManagerTest, SpawnTableRowsByMapAndLevel) {
  auto kinds = [](int32_t level, int32_t map) {
    std::string s;
    for (const ZombieType& row : SpawnTable::Available(SpawnTable::DefaultRows(), level, map))
      s += std::to_string(row.id) + " ";
    return s;
  };
  EXPECT_EQ(kinds(1, 1), "100 ");
  EXPECT_EQ(kinds(8, 1), "100 101 102 ");
  EXPECT_EQ(kinds(30, 1), "100 101 102 103 104 105 106 107 ") << "no cop, military or bomber on map 1";
  EXPECT_EQ(kinds(8, 2), "100 101 102 109 ");
  EXPECT_EQ(kinds(8, 3), "100 101 102 109 111 ");
  EXPECT_EQ(kinds(10, 3), "100 101 102 109 110 111 ");
  EXPECT_EQ(kinds(10, 0), "");
}

// Map 1 at level 8: weights 100, 30, 35 out of 165.
TEST_F(MapManagerTest, WeightedDrawFollowsTheWeights) {
  const auto rows = SpawnTable::Available(SpawnTable::DefaultRows(), 8, 1);
  Random random(3);
  std::map<int32_t, int> counts;
  constexpr int kDraws = 33000;
  for (int i = 0; i < kDraws; ++i) ++counts[SpawnTable::SelectId(rows, random)];
  EXPECT_NEAR(counts[100] / double(kDraws), 100 / 165.0, 0.01);
  EXPECT_NEAR(counts[101] / double(kDraws), 30 / 165.0, 0.01);
  EXPECT_NEAR(counts[102] / double(kDraws), 35 / 165.0, 0.01);
  const ZombieType zeroWeights[] = {{100, 1, 0, 1}, {101, 1, 0, 1}};
  EXPECT_EQ(SpawnTable::SelectId(zeroWeights, random), 101) << "no match gives the last row";
}

// A zombie never enters in view, stays on the map and gathers on a living player.
TEST_F(MapManagerTest, EntryPointsStayOffScreenOnTheMapAroundALivingPlayer) {
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const auto team = Join({1, 2});
  CharacterObject* dead = team[0];
  CharacterObject* alive = team[1];
  dead->myCharStats->Health = 0;
  const struct {
    Vec3 player;
  } cases[] = {{{0, 0, 0}}, {{2000, -500, 0}}, {{3400, 3400, 0}}, {{-3480, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.player.x);
    alive->object().SetPosition(c.player);
    camera->object().SetPosition({c.player.x, c.player.y, -10});
    for (int i = 0; i < 500; ++i) {
      const Vec3 p = map_->GetRandomCircularOffScreenPosition();
      const Vec3 v = camera->WorldToViewportPoint(p);
      ASSERT_FALSE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << p.x << ", " << p.y;
      ASSERT_LE(std::fabs(p.x), MapManager::kMapHalfExtent);
      ASSERT_LE(std::fabs(p.y), MapManager::kMapHalfExtent);
      if (c.player.x == 0) {
        const float d = Vec3::Distance(p, c.player);
        ASSERT_GE(d, MapManager::kSpawnDistanceMin - 0.01f);
        ASSERT_LE(d, 1950.01f) << "around the living player, not the dead player 0";
      }
    }
  }
}

// Each kill band is reported once a session, and a signed-out player is never asked
// to sign in by play.
TEST_F(MapManagerTest, KillAchievementsOncePerBandWithoutSigningIn) {
  auto owned = std::make_unique<LocalGamesService>();
  LocalGamesService* service = owned.get();
  GamesService::Set(std::move(owned));
  const ServiceSettings settings = LoadServiceSettings();
  log::Capture logs;

  gm_->numberOfZombiesKilled = 9;
  map_->OnZombieKilled();
  engine_.Advance(0.1);
  EXPECT_FALSE(service->isSignedIn());
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_grave_tickler")), 0);
  EXPECT_FALSE(logs.Contains(LogLevel::Message, "sign"));

  service->SignIn([](SignInStatus) {});
  engine_.Advance(0.1);
  ASSERT_TRUE(service->isSignedIn());
  logs.Clear();
  for (int i = 0; i < 5; ++i) map_->OnZombieKilled();
  engine_.Advance(0.1);
  EXPECT_EQ(gm_->numberOfZombiesKilled, 15);
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_grave_tickler")), GamesService::kFullProgress);
  int reports = 0;
  for (const LogEntry& e : logs.entries()) reports += e.text.find("report progress") != std::string::npos;
  EXPECT_EQ(reports, 1);

  gm_->numberOfZombiesKilled = 9999;
  map_->OnZombieKilled();
  engine_.Advance(0.1);
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_extinction_harbinger")), GamesService::kFullProgress);
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_apocalypse_architect")), 0);
}

// Signed out, the kills of a band hand its key over once and it waits for the
// sign-in: no kill after the first one reports, keeps or logs it again, and the
// first kill after the sign-in sends it once.
TEST_F(MapManagerTest, ASignedOutBandHandsItsKeyOverOnce) {
  auto owned = std::make_unique<LocalGamesService>();
  LocalGamesService* service = owned.get();
  GamesService::Set(std::move(owned));
  GamesServiceManager* games = GamesServiceManager::Instance.get();
  ASSERT_NE(games, nullptr);
  const ServiceSettings settings = LoadServiceSettings();
  log::Capture logs;
  auto mentions = [&](std::string_view text) {
    int n = 0;
    for (const LogEntry& e : logs.entries()) n += e.text.find(text) != std::string::npos;
    return n;
  };

  gm_->numberOfZombiesKilled = 9;
  for (int i = 0; i < 6; ++i) map_->OnZombieKilled();
  engine_.Advance(0.1);
  ASSERT_FALSE(service->isSignedIn());
  EXPECT_EQ(mentions("achievement_grave_tickler"), 1);
  EXPECT_EQ(games->PendingAchievements(), std::vector<std::string>{"achievement_grave_tickler"});

  service->SignIn([](SignInStatus) {});
  engine_.Advance(0.1);
  logs.Clear();
  for (int i = 0; i < 3; ++i) map_->OnZombieKilled();
  engine_.Advance(0.1);
  EXPECT_EQ(service->Progress(settings.AchievementId("achievement_grave_tickler")), GamesService::kFullProgress);
  EXPECT_EQ(mentions("report progress"), 1);
}

// Climbing from 1 to 30, the boss comes once, at 30, with its pointers; interest is
// paid at every level-up.
TEST_F(MapManagerTest, LevelEventsFireOnceAtTheirLevels) {
  Object* arrow = engine_.CreateObject("ArrowPointer_Boss");
  arrow->SetActive(false);
  gm_->ArrowPointer_Boss = arrow;
  for (int32_t level = 2; level <= 30; ++level) {
    map_->currentLevel = level;
    map_->CheckForEvents();
    EXPECT_EQ(PoolByKind()["kind108"], level == 30 ? 1 : 0) << level;
  }
  EXPECT_TRUE(arrow->activeSelf());

  const struct {
    int32_t balance, bonus, after;
  } bank[] = {{150, 0, 165}, {55, 1, 61}, {9, 0, 9}, {0, 5, 0}};
  for (const auto& b : bank) {
    map_->currentLevel = 3;
    map_->currentBalanceOnBank = b.balance;
    gm_->bankExtraInterestBonus = b.bonus;
    map_->CheckForEvents();
    EXPECT_EQ(map_->currentBalanceOnBank, b.after) << b.balance;
  }
}

TEST_F(MapManagerTest, RunResetClearsTheRunAndHandsOverTheStarterBoosts) {
  map_->currentLevel = 12;
  map_->currentXP = 40;
  map_->currentZombies = 80;
  map_->totalEssenceCollectedUponLevelUp = 300;
  map_->totalLootCollectedUponLevelUp = 7;
  map_->timesExchangedLootForAxePrice = 3;
  map_->spawnedHelpRifle[3] = true;
  map_->firstTimeShop = false;
  map_->currentBalanceOnBank = 500;
  map_->rerollsUsedInUpdate = 4;
  map_->lastSpawnTime = 12;
  map_->recentDrops = 1;
  ItemRef card = MakeItem(200);
  card->tempLock = true;
  card->tempPlayerLock = 2;
  map_->lootedItemsToBePicked = {card};
  map_->lootedItemsLocked = {card};
  gm_->startingBoostAdrenaline = 2;
  gm_->startingBoostPills = 1;
  gm_->extraRerolls = 2;

  map_->ResetGameStats();
  EXPECT_EQ(map_->currentLevel, 1);
  EXPECT_EQ(map_->currentXP, 0);
  EXPECT_EQ(map_->currentZombies, 0);
  EXPECT_EQ(map_->totalEssenceCollectedUponLevelUp, 0);
  EXPECT_EQ(map_->totalLootCollectedUponLevelUp, 0);
  EXPECT_EQ(map_->timesExchangedLootForAxePrice, 0);
  EXPECT_FALSE(map_->spawnedHelpRifle[3]);
  EXPECT_TRUE(map_->firstTimeShop);
  EXPECT_EQ(map_->currentBalanceOnBank, 0);
  EXPECT_EQ(map_->rerollsUsedInUpdate, 0);
  EXPECT_FALSE(card->tempLock);
  EXPECT_EQ(card->tempPlayerLock, -1);
  EXPECT_TRUE(map_->lootedItemsLocked.empty());
  EXPECT_EQ(map_->lootedItemsToBePicked.size(), 1u) << "the cards themselves stay";
  EXPECT_EQ(gm_->currentAdrenalineBoostCollected, 2);
  EXPECT_EQ(gm_->currentPillsBoostCollected, 1);
  EXPECT_EQ(gm_->startingBoostAdrenaline, 0);
  EXPECT_EQ(gm_->currentFreeRerolls, 3);
  EXPECT_EQ(map_->lastSpawnTime, 12);
  EXPECT_EQ(map_->recentDrops, 1);
}

TEST_F(MapManagerTest, PlayersGetTheirAnimalsAndTheTeamLivesWhileOneDoes) {
  EXPECT_TRUE(map_->AreAllPlayersDeath()) << "nobody joined";
  const auto team = Join({1, 3});
  CharacterObject* wolf = team[0];
  CharacterObject* duck = team[1];
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(duck, nullptr);
  EXPECT_EQ(wolf->myCharacterID, 1);
  EXPECT_EQ(duck->myCharacterID, 3);
  Object* player = map_->playerObjects[0].get();
  EXPECT_EQ(wolf->object().parent(), player);
  auto* controls = player->GetComponent<PlayerController>();
  EXPECT_EQ(controls->MyCharacter.get(), &wolf->object());
  EXPECT_EQ(controls->myCharacter.get(), wolf);
  EXPECT_TRUE(controls->isReadyToPlay);

  wolf->myCharStats->Health = 0;
  EXPECT_FALSE(map_->AreAllPlayersDeath());
  duck->myCharStats->Health = -1;
  EXPECT_TRUE(map_->AreAllPlayersDeath());
  map_->RessurrectDeathPlayersAndFullHP();
  EXPECT_GT(wolf->myCharStats->Health, 0);
}

}  // namespace
}  // namespace horde
