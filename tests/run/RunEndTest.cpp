// The run's end and the ways out of a run: a loss or a win banks essence and pays gems
// exactly once (checked in the profile after a restart), one end per run, the
// continue taken once, the win recorded for its map and animals, the pause standing
// the game, resume at the chat's time scale, and the exit that pays nothing. Every
// test plays real launches of the scene "gameplay" against its own profile folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "scenes/GameplayScene.h"
#include "tests/support/JoinPlayers.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

using namespace menu_state;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kEndSequence = 3.5;  // real seconds until either end panel is ready

struct Launch {
  Engine engine;
  HeadlessBackend backend{engine};
  GameManager* gm = nullptr;
  MapManager* map = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    map = gm->mapManager.get();
  }
  // Players on their animals in play on map, at the team level with the essence.
  void Play(const std::vector<int32_t>& animals, int32_t mapNumber, int32_t level, float essence) {
    JoinPlayers(engine, *gm, *map, animals);
    gm->currentMapChoose = mapNumber;
    gm->currentMenuDisplaying = kGameplay;
    map->currentLevel = level;
    map->totalEssenceCollectedUponLevelUp = essence;
  }
  void Run(double seconds) { engine.Advance(seconds, kFrame); }
  int ActiveZombies() const {
    int n = 0;
    for (const Handle<Object>& z : map->zombiePool) n += z && z->activeSelf();
    return n;
  }
};

class RunEndTest : public ::testing::Test {
 protected:
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  TempProfileFolder profile_{"runend"};
};

// A loss or a win banks the essence once and pays its gems once, whatever else
// ends the run again and however often continue is pressed; it all survives a restart.
TEST_F(RunEndTest, EachEndBanksAndPaysOnceAcrossARestart) {
  const struct {
    const char* what;
    bool win;
    int32_t level;
    float essence;
    int32_t gems;
  } cases[] = {
      {"loss below level 5", false, 4, 10.5f, 0},
      {"loss", false, 14, 123.9f, 100},
      {"loss at 30", false, 30, 0, 300},
      {"win", true, 30, 77.2f, 1200},
  };
  int32_t gems = 0, essence = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Launch game;
      game.Play({1}, 2, c.level, c.essence);
      if (c.win) game.gm->SetWinPanel();
      else game.gm->SetLosePanel();
      // A second end of either kind changes nothing.
      game.gm->SetWinPanel();
      game.gm->SetLosePanel();
      essence += static_cast<int32_t>(c.essence);
      EXPECT_EQ(Disk().GetInt("totalEssenceToSpend"), essence);
      game.Run(kEndSequence);
      EXPECT_EQ(game.gm->currentMenuDisplaying, kRunEnd);
      EXPECT_EQ(game.gm->rewardOfGemsWillBe, c.gems);
      game.gm->PressContinueAfterWinLose();
      game.gm->PressContinueAfterWinLose();
      game.Run(0.2);
      game.gm->PressContinueAfterWinLose();
      game.Run(0.2);
      gems += c.gems;
      EXPECT_EQ(game.gm->currentMenuDisplaying, kMainMenu);
      EXPECT_EQ(game.engine.timeScale(), 1.0f);
      EXPECT_FALSE(game.gm->wasWon);
    }
    Launch again;
    EXPECT_EQ(again.gm->totalGems, gems);
    EXPECT_EQ(again.gm->totalEssenceToSpend, essence);
  }
}

// After every player died, placed weapons may still kill the boss: that win neither
// banks again nor overwrites the loss's reward nor records anything.
TEST_F(RunEndTest, WinAfterTheLossChangesNothing) {
  Launch game;
  game.Play({3}, 1, 30, 50);
  game.gm->SetLosePanel();
  game.gm->SetWinPanel();
  game.Run(kEndSequence);
  EXPECT_FALSE(game.gm->wasWon);
  EXPECT_EQ(game.gm->totalEssenceToSpend, 50);
  EXPECT_EQ(game.gm->rewardOfGemsWillBe, 300);
  EXPECT_EQ(game.gm->charsBeatMap[0][3], 0);
  EXPECT_FALSE(game.gm->HasTrophyChar(3));
  EXPECT_FALSE(game.gm->hasUnlockChapter[1]);
}

// A win counts for its map and each player's animal (twice for two players on the
// same animal), sets their trophies and opens the next map; win counts exist only for
// maps 1 to 5 and ids 0 to 49, and map 5 opens nothing.
TEST_F(RunEndTest, WinIsRecordedForItsMapAndAnimals) {
  const struct {
    int32_t map;
    std::vector<int32_t> animals;
    int32_t countedId, wins;  // charsBeatMap<map>[countedId] after the win
    int32_t nextMap;          // 0: none opens
  } cases[] = {
      {2, {4, 4}, 4, 2, 3},
      {1, {0, 23}, 23, 1, 2},
      {5, {5}, 5, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    {
      Launch game;
      game.Play(c.animals, c.map, 30, 0);
      game.gm->SetWinPanel();
      game.Run(kEndSequence);
    }
    Launch again;
    EXPECT_EQ(again.gm->charsBeatMap[static_cast<size_t>(c.map - 1)][static_cast<size_t>(c.countedId)], c.wins);
    for (int32_t animal : c.animals) EXPECT_TRUE(again.gm->HasTrophyChar(animal));
    if (c.nextMap) {
      EXPECT_TRUE(again.gm->hasUnlockChapter[static_cast<size_t>(c.nextMap - 1)]);
    }
  }
  // Outside the win-count lists nothing is written and nothing breaks.
  for (const auto& [mapNumber, id] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{1, 60}, std::pair{1, -1}}) {
    Launch game;
    const auto before = game.gm->charsBeatMap;
    game.gm->currentMapChoose = mapNumber;
    JoinPlayers(game.engine, *game.gm, *game.map, {1});
    game.map->playerObjects[0]->GetComponent<PlayerUISetup>()->myCharacterStats.reset();
    game.map->playerObjects[0]->GetComponent<PlayerUISetup>()->characterPick = id;
    game.gm->CheckUNlockables();
    EXPECT_EQ(game.gm->charsBeatMap, before) << mapNumber << " " << id;
  }
}

// The continue tears the run down: effects and zombies off, the players' objects
// gone, the shop-owner chat hidden, the main menu at time scale 1.
TEST_F(RunEndTest, ContinueTearsTheRunDown) {
  Launch game;
  game.Play({1, 2}, 1, 6, 0);
  game.map->GenerateStartingZombies(1);
  ASSERT_GT(game.ActiveZombies(), 0);
  game.gm->SetBusinessBeaverChat();
  game.gm->SetLosePanel();
  game.Run(kEndSequence);
  game.gm->PressContinueAfterWinLose();
  game.Run(0.2);
  EXPECT_EQ(game.ActiveZombies(), 0);
  EXPECT_TRUE(game.map->playerObjects.empty());
  EXPECT_FALSE(game.gm->ShopOwnerChat->activeSelf());
  EXPECT_TRUE(game.gm->Buttons_MainMenu->activeSelf());
  EXPECT_EQ(game.gm->currentMenuDisplaying, kMainMenu);
  EXPECT_EQ(game.engine.timeScale(), 1.0f);
}

// In the win's first second play goes on, but neither the pause nor a special tree
// opens.
TEST_F(RunEndTest, NothingOpensInTheWinsFirstSecond) {
  Launch game;
  game.Play({1}, 1, 30, 0);
  game.gm->SetWinPanel();
  game.Run(0.3);
  game.gm->PauseTheGame();
  game.gm->SetSlotMachinePanel(0);
  game.gm->SetBankPanel(0);
  EXPECT_EQ(game.gm->currentMenuDisplaying, kGameplay);
  EXPECT_EQ(game.engine.timeScale(), 1.0f);
  EXPECT_FALSE(game.gm->PauseGamePanel->activeSelf());
}

// Pause stands the game; resume goes back to the time scale play had: 1, or 0.1
// while the shop-owner chat is open.
TEST_F(RunEndTest, ResumeRestoresThePlaysTimeScale) {
  for (bool chat : {false, true}) {
    Launch game;
    game.Play({1}, 1, 3, 0);
    if (chat) game.gm->SetBusinessBeaverChat();
    game.gm->PressPauseGame();
    EXPECT_EQ(game.gm->currentMenuDisplaying, kPause);
    EXPECT_EQ(game.engine.timeScale(), 0.0f);
    EXPECT_TRUE(game.gm->PauseGamePanel->activeSelf());
    game.gm->PressResumeGameFromGameplay();
    EXPECT_EQ(game.gm->currentMenuDisplaying, kGameplay);
    EXPECT_EQ(game.engine.timeScale(), chat ? 0.1f : 1.0f);
    EXPECT_FALSE(game.gm->PauseGamePanel->activeSelf());
  }
}

// Leaving from the pause at level 20 with 500 essence pays and records nothing, and
// the game is on the main menu a frame later.
TEST_F(RunEndTest, ExitFromThePausePaysNothing) {
  {
    Launch game;
    game.Play({2}, 1, 20, 500);
    game.gm->PauseTheGame();
    game.gm->PressOptionsFromGamePause();
    EXPECT_EQ(game.gm->currentMenuDisplaying, kOptions);
    game.gm->OnCancel();
    EXPECT_EQ(game.gm->currentMenuDisplaying, kPause);
    game.gm->PressExitToMainMenu();
    game.gm->PressExitToMainMenu();
    game.Run(0.1);
    EXPECT_EQ(game.gm->currentMenuDisplaying, kMainMenu);
    EXPECT_EQ(game.engine.timeScale(), 1.0f);
    EXPECT_FALSE(game.gm->optionsFromPause);
    EXPECT_TRUE(game.map->playerObjects.empty());
    game.gm->PressContinueAfterWinLose();
    game.Run(0.2);
  }
  Launch again;
  EXPECT_EQ(again.gm->totalEssenceToSpend, 0);
  EXPECT_EQ(again.gm->totalGems, 0);
  EXPECT_FALSE(again.gm->HasTrophyChar(2));
}

// Fault guarded: an animal unlocked at the run's level with no banner to show it
// (the banner ended at once), or a banner left on screen.
TEST_F(RunEndTest, UnlockedAnimalSlidesItsBannerInAndOut) {
  Launch game;
  constexpr int32_t kRabbit = 2, kBear = 7;  // a rabbit at level 10 unlocks the bear
  game.Play({kRabbit}, 1, 10, 0);
  ASSERT_FALSE(game.gm->IsCharacterUnlocked(kBear));
  game.gm->CheckForCharactersUnlock();
  EXPECT_TRUE(game.gm->IsCharacterUnlocked(kBear));
  Object* banner = game.gm->NewCharacterUnlocked.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(banner->GetChild(1)->GetComponent<Image>()->sprite, game.gm->GetCharDisplayUISprites(kBear));
  game.Run(0.5);
  EXPECT_EQ(banner->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 130}));
  game.Run(3.0);
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace horde
