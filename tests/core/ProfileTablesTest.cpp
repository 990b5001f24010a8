// The profile as tables: each option's handler path (stored, saved, applied, read back
// after a restart), the keys made from an id landing on their own id in both
// directions, stored integers bounded when read, and the first launch written once.
// Keys are spelt out here as the file has always named them, so a changed key string
// in the game fails a test.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameScenes.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

// Character id -> the name in its unlock key; empty for the five starting animals.
const char* const kAnimalKeyNames[] = {
    "Sheep", "", "", "", "", "", "Eagle", "Bear", "Giraffe", "Turtle", "Snake", "Gorilla",
    "Cat", "Beaver", "Rhino", "Porcupine", "Skunk", "Pelican", "Deer", "Armadillo",
    "Meerkat", "Penguin", "Kanguru", "Unicorn"};

// One launch of the scene "gameplay": built, created and started.
struct Launch {
  Engine engine;
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  MapManager& map() const { return *gm->mapManager; }
  void Join(int32_t charId) {
    Object* player = engine.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map().playerObjects.size());
    ui->characterPick = charId;
    gm->playerInputContext = player;
    gm->SetAndroidPlayer("Keyboard");
  }
};

class ProfileTablesTest : public ::testing::Test {
 protected:
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  // Replaces the whole profile before a launch.
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    s.DeleteAll();
    fill(s);
  }
  // The keys of the file on disk, read from its lines (key, tab, type, tab, value).
  std::set<std::string> KeysOnDisk() const {
    std::ifstream f(profile_.path() / "settings.txt");
    std::set<std::string> keys;
    for (std::string line; std::getline(f, line);) {
      if (line.empty() || line[0] == '#') continue;
      keys.insert(line.substr(0, line.find('\t')));
    }
    return keys;
  }

  TempProfileFolder profile_{"tables"};
};

// Every option the options panel changes must go through the one path: its field
// takes the value, its key holds it on disk at once, what it drives changes at once
// (the highlight option used to be saved and never shown), and a restart reads it back.
TEST_F(ProfileTablesTest, EveryOptionIsStoredSavedAppliedAndReadBack) {
  struct Case {
    const char* key;
    bool isFloat;
    std::function<void(GameManager&)> set;
    std::function<double(const GameManager&)> field;
    double expected;
    bool clicks;
    std::function<bool(Launch&)> applied;  // null: read where it is used
  };
  auto loadedTable = [](const char* name) {
    const auto& loaded = LocalizationManager::instance->filesAlreadyLoaded;
    return std::find(loaded.begin(), loaded.end(), name) != loaded.end();
  };
  const Case cases[] = {
      {"hasTutorialTooltips", false, [](GameManager& g) { g.PressShowTooltips(1); },
       [](const GameManager& g) { return g.hasTutorialTooltips; }, 1, true, nullptr},
      {"playerHighlight", false, [](GameManager& g) { g.PressPlayerHighlight(0); },
       [](const GameManager& g) { return g.playerHighlight; }, 0, true,
       [](Launch& l) { return l.map().playersHighlighted; }},
      {"playerHighlight", false,
       [](GameManager& g) {
         g.mapManager->playersHighlighted = true;  // shown before: the option hides them
         g.PressPlayerHighlight(2);
       },
       [](const GameManager& g) { return g.playerHighlight; }, 2, true,
       [](Launch& l) { return !l.map().playersHighlighted; }},
      {"displayHitValues", false, [](GameManager& g) { g.PressDisplayHitValues(2); },
       [](const GameManager& g) { return g.displayHitValues; }, 2, true, nullptr},
      {"showExtraBlood", false, [](GameManager& g) { g.PressDisplayShowExtraBlood(0); },
       [](const GameManager& g) { return g.showExtraBlood; }, 0, true, nullptr},
      {"displayVirtualJoystick", false, [](GameManager& g) { g.PressDisplayVirtualJoystick(0); },
       [](const GameManager& g) { return g.displayVirtualJoystick; }, 0, true, nullptr},
      {"mouseMovement", false, [](GameManager& g) { g.PressMouseMovement(0); },
       [](const GameManager& g) { return g.mouseMovement; }, 0, true, nullptr},
      {"isFullScreen", false, [](GameManager& g) { g.PressFullScreen(1); },
       [](const GameManager& g) { return g.isFullScreen; }, 1, true, nullptr},
      {"targetFramerateValue", false, [](GameManager& g) { g.ChangeFrameRate(1); },
       [](const GameManager& g) { return g.targetFramerateValue; }, 1, true,
       [](Launch&) { return Application::targetFrameRate() == 30; }},
      {"targetFramerateValue", false,
       [](GameManager& g) {
         Application::SetTargetFrameRate(45);
         g.ChangeFrameRate(0);
       },
       [](const GameManager& g) { return g.targetFramerateValue; }, 0, true,
       [](Launch& l) { return Application::targetFrameRate() == l.gm->monitorRefreshRate; }},
      {"currentResolutionIndex", false, [](GameManager& g) { g.ChangeResolution(2); },
       [](const GameManager& g) { return g.currentResolutionIndex; }, 2, true, nullptr},
      {"language", false, [](GameManager& g) { g.ChangeLanguage(5); },
       [](const GameManager& g) { return g.language; }, 5, true,
       [&](Launch&) { return loadedTable("localizedUI_ge"); }},
      {"grayScale", true, [](GameManager& g) { g.PressGrayscaleChangeValue(0.5f); },
       [](const GameManager& g) { return g.grayScale; }, 0.5, false, nullptr},
      {"soundFxVolume", true, [](GameManager& g) { g.PressSoundChangeValue(0.25f); },
       [](const GameManager& g) { return g.soundFxVolume; }, 0.25, false,
       [](Launch& l) { return l.gm->soundClick->volume() == 0.25f; }},
      {"soundFxVolume", true,
       [](GameManager& g) {
         g.rejectSound->SetVolume(0.3f);
         g.PressSoundChangeValue(1.5f);  // kept within 0 to 1
       },
       [](const GameManager& g) { return g.soundFxVolume; }, 1.0, false,
       [](Launch& l) { return l.gm->rejectSound->volume() == 1.0f; }},
      {"musicFxVolume", true, [](GameManager& g) { g.PressMusicChangeValue(0.375f); },
       [](const GameManager& g) { return g.musicFxVolume; }, 0.375, false,
       [](Launch& l) { return !l.gm->musics.empty() && l.gm->musics[0]->volume() == 0.375f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Prepare([](Store&) {});
    {
      Launch game;
      ASSERT_TRUE(game.gm->soundClick);
      game.gm->soundClick->Stop();
      c.set(*game.gm);
      EXPECT_EQ(c.field(*game.gm), c.expected);
      EXPECT_EQ(game.gm->soundClick->isPlaying(), c.clicks);
      Store disk = Disk();
      if (c.isFloat) {
        EXPECT_EQ(disk.GetFloat(c.key, -1), static_cast<float>(c.expected));
        EXPECT_NE(disk.GetInt(c.key, 0), disk.GetInt(c.key, 1)) << "stored as an integer";
      } else {
        EXPECT_EQ(disk.GetInt(c.key, -1), static_cast<int32_t>(c.expected));
      }
      if (c.applied) { EXPECT_TRUE(c.applied(game)); }
    }
    Launch again;
    EXPECT_EQ(c.field(*again.gm), c.expected);
  }
}

// Each animal's and each trophy's key must read into that id alone, so a profile
// written before the flags became tables reads the same.
TEST_F(ProfileTablesTest, StoredFlagsLandOnTheirOwnId) {
  for (int32_t id = 0; id < 24; ++id) {
    SCOPED_TRACE(id);
    const std::string animal = kAnimalKeyNames[id];
    const int32_t map = 2 + id % 4;
    Prepare([&](Store& s) {
      if (!animal.empty()) s.SetBool("hasUnlocked" + animal, true);
      s.SetBool("hasTrophyChar" + std::to_string(id + 1), true);
      s.SetBool("hasUnlockChapter" + std::to_string(map), true);
    });
    Launch game;
    for (int32_t other = 0; other < 24; ++other) {
      const bool starting = other >= 1 && other <= 5;
      EXPECT_EQ(game.gm->IsCharacterUnlocked(other), starting || (other == id && !animal.empty())) << other;
      EXPECT_EQ(game.gm->HasTrophyChar(other), other == id) << other;
    }
    for (int32_t m = 1; m <= 5; ++m) { EXPECT_EQ(game.gm->hasUnlockChapter[m - 1], m == 1 || m == map) << m; }
  }
}

// Unlocking an animal, winning with it and winning on a map must each write the key
// of that id and no other.
TEST_F(ProfileTablesTest, FlagsAreWrittenUnderTheirOwnIdsKey) {
  Launch game;
  for (int32_t id = 0; id < 24; ++id) {
    SCOPED_TRACE(id);
    const std::string animal = kAnimalKeyNames[id];
    game.gm->UnlockCharacter(id, false);
    game.Join(id);
    game.gm->currentMapChoose = 1 + id % 4;
    game.gm->CheckUNlockables();
    game.gm->ResetPlayers();
    Store disk = Disk();
    if (!animal.empty()) { EXPECT_TRUE(disk.GetBool("hasUnlocked" + animal)) << animal; }
    EXPECT_TRUE(disk.GetBool("hasTrophyChar" + std::to_string(id + 1)));
    if (id < 23) { EXPECT_FALSE(disk.GetBool("hasTrophyChar" + std::to_string(id + 2), true)); }
    EXPECT_TRUE(disk.GetBool("hasUnlockChapter" + std::to_string(2 + id % 4)));
    if (id < 3) { EXPECT_FALSE(disk.GetBool("hasUnlockChapter" + std::to_string(3 + id % 4), true)); }
  }
  for (const char* starting : {"hasUnlockedWolf", "hasUnlockedRabbit", "hasUnlockedDuck",
                               "hasUnlockedElephant", "hasUnlockedPig", "hasUnlockChapter1",
                               "hasUnlockChapter6", "hasTrophyChar0", "hasTrophyChar25"})
    EXPECT_FALSE(Disk().HasKey(starting)) << starting;
}

// A hostile profile must not overflow what the game computes from it: levels read
// within their price tables, counts within what the game can reach, and sums stop at
// the int32 limit.
TEST_F(ProfileTablesTest, HostileStoredIntegersAreBoundedWhenRead) {
  struct Case {
    const char* key;
    int32_t stored;
    std::function<int32_t(const GameManager&)> field;
    int32_t read;  // what the field holds after the launch
    std::function<int32_t(Launch&)> then;  // a use of the value, and what it gives
    int32_t thenGives;
  };
  auto runStart = [](Launch& l) {
    l.map().ResetGameStats();
    return l.gm->currentFreeRerolls;
  };
  const Case cases[] = {
      {"extraRerolls", INT_MAX, [](const GameManager& g) { return g.extraRerolls; }, 5, runStart, 6},
      {"extraRerolls", INT_MIN, [](const GameManager& g) { return g.extraRerolls; }, 0, runStart, 1},
      {"extraLootOnReroll", INT_MAX, [](const GameManager& g) { return g.extraLootOnReroll; }, 3, nullptr, 0},
      {"levelUpProtection", -7, [](const GameManager& g) { return g.levelUpProtection; }, 0, nullptr, 0},
      {"superMagnetTimer", INT_MAX, [](const GameManager& g) { return g.superMagnetTimer; }, 5, nullptr, 0},
      {"appplesMoreHp", INT_MIN, [](const GameManager& g) { return g.appplesMoreHp; }, 0, nullptr, 0},
      {"overeatingEssence", 6, [](const GameManager& g) { return g.overeatingEssence; }, 5, nullptr, 0},
      {"adrenalineBoostTimer", INT_MAX, [](const GameManager& g) { return g.adrenalineBoostTimer; }, 5, nullptr, 0},
      {"pillsBoostTimer", -1, [](const GameManager& g) { return g.pillsBoostTimer; }, 0, nullptr, 0},
      {"extraWeapons", 1000, [](const GameManager& g) { return g.extraWeapons; }, 3, nullptr, 0},
      {"flamethrowerExtraTimer", INT_MAX, [](const GameManager& g) { return g.flamethrowerExtraTimer; }, 5, nullptr, 0},
      {"assaultRifleExtraTimer", INT_MAX, [](const GameManager& g) { return g.assaultRifleExtraTimer; }, 5, nullptr, 0},
      {"bankExtraInterestBonus", INT_MAX, [](const GameManager& g) { return g.bankExtraInterestBonus; }, 5, nullptr, 0},
      {"extraRerolls", 3, [](const GameManager& g) { return g.extraRerolls; }, 3, runStart, 4},
      {"totalGems", INT_MAX, [](const GameManager& g) { return g.totalGems; }, INT_MAX,
       [](Launch& l) { l.gm->AddGems(1200); return l.gm->totalGems; }, INT_MAX},
      {"totalGems", -50, [](const GameManager& g) { return g.totalGems; }, 0,
       [](Launch& l) { l.gm->PressUpgradeBoost(0); return l.gm->totalGems; }, 0},
      {"totalLootBox", -3, [](const GameManager& g) { return g.totalLootBox; }, 0,
       [](Launch& l) { l.gm->PressOpenLootBox(); return l.gm->totalLootBox; }, 0},
      {"totalLootBox", INT_MAX, [](const GameManager& g) { return g.totalLootBox; }, INT_MAX,
       [](Launch& l) { l.gm->AddLootBox(); return l.gm->totalLootBox; }, INT_MAX},
      {"timesEnteredTheGame", INT_MAX, [](const GameManager& g) { return g.timesEnteredTheGame; }, INT_MAX,
       nullptr, 0},
      {"timesEnteredTheGame", INT_MIN, [](const GameManager& g) { return g.timesEnteredTheGame; }, 1,
       nullptr, 0},
      {"totalEssenceToSpend", INT_MAX, [](const GameManager& g) { return g.totalEssenceToSpend; }, INT_MAX,
       [](Launch& l) {
         l.map().totalEssenceCollectedUponLevelUp = 5000;
         l.gm->SetLosePanel();
         return l.gm->totalEssenceToSpend;
       },
       INT_MAX},
      {"startingBoostPills", INT_MAX, [](const GameManager& g) { return g.startingBoostPills; }, INT_MAX,
       [](Launch& l) { l.gm->AddBoosterAtRunStart(1); return l.gm->startingBoostPills; }, INT_MAX},
      {"startingBoostAdrenaline", -9, [](const GameManager& g) { return g.startingBoostAdrenaline; }, 0,
       [](Launch& l) {
         l.map().ResetGameStats();
         return l.gm->currentAdrenalineBoostCollected;
       },
       0},
      {"numberOfZombiesKilled", INT_MAX, [](const GameManager& g) { return g.numberOfZombiesKilled; }, INT_MAX,
       [](Launch& l) { l.gm->IncrementZombiesKilled(); return l.gm->numberOfZombiesKilled; }, INT_MAX},
      {"numberOfEatenApples", INT_MIN, [](const GameManager& g) { return g.numberOfEatenApples; }, 0,
       [](Launch& l) { l.gm->IncrementEatenApples(); return l.gm->numberOfEatenApples; }, 1},
      {"numberOfTreesTaken", -1, [](const GameManager& g) { return g.numberOfTreesTaken; }, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    Prepare([&](Store& s) { s.SetInt(c.key, c.stored); });
    Launch game;
    EXPECT_EQ(c.field(*game.gm), c.read);
    if (c.then) { EXPECT_EQ(c.then(game), c.thenGives); }
  }
}

// Win counts are counts too: a negative entry reads as 0 (and is stored so), a count at
// the int32 limit stays there after another win.
TEST_F(ProfileTablesTest, HostileWinCountsAreBounded) {
  std::string list = "-4;" + std::to_string(INT_MAX);
  for (int i = 2; i < 50; ++i) list += ";7";
  Prepare([&](Store& s) { s.SetString("charsBeatMap2", list); });
  Launch game;
  EXPECT_EQ(game.gm->charsBeatMap[1][0], 0);
  EXPECT_EQ(game.gm->charsBeatMap[1][1], INT_MAX);
  EXPECT_EQ(game.gm->charsBeatMap[1][2], 7);
  EXPECT_EQ(Disk().GetString("charsBeatMap2").substr(0, 2), "0;");
  game.Join(1);
  game.gm->currentMapChoose = 2;
  game.gm->CheckUNlockables();
  EXPECT_EQ(game.gm->charsBeatMap[1][1], INT_MAX);
}

// A first launch must write the file once, whole: a kill during the logo sequence or
// between two start-up writes used to leave a file of a few keys. The store keeps the
// previous file as the backup on every write after the first, so a launch written
// once leaves no backup.
TEST_F(ProfileTablesTest, FirstLaunchWritesTheFileOnce) {
  const fs::path file = profile_.path() / "settings.txt";
  const fs::path backup = profile_.path() / "settings.txt.bak";
  Engine engine;
  RegisterGameScenes(engine);
  engine.LoadScene(kFirstScene);
  engine.Advance(5.0);  // the logo sequence: nothing on disk yet
  ASSERT_EQ(engine.sceneName(), "Loading");
  EXPECT_FALSE(fs::exists(file));
  while (engine.sceneName() == "Loading" && engine.realTime() < 20) engine.Frame(1.0 / 60.0);
  ASSERT_EQ(engine.sceneName(), "gameplay");
  engine.Advance(0.1);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(backup));

  std::set<std::string> expected = {
      "hasTutorialTooltips", "playerHighlight", "displayHitValues", "showExtraBlood",
      "displayVirtualJoystick", "mouseMovement", "autoDeployAllAbilities", "isFullScreen",
      "targetFramerateValue", "currentResolutionIndex", "grayScale", "soundFxVolume",
      "musicFxVolume", "firstTime", "totalEssenceToSpend", "extraRerolls", "extraLootOnReroll",
      "levelUpProtection", "superMagnetTimer", "appplesMoreHp", "overeatingEssence",
      "adrenalineBoostTimer", "pillsBoostTimer", "extraWeapons", "flamethrowerExtraTimer",
      "assaultRifleExtraTimer", "bankExtraInterestBonus", "totalGems", "totalLootBox",
      "hasRatedTheGame", "timesEnteredTheGame", "startingBoostAdrenaline", "startingBoostPills",
      "numberOfTreesTaken", "numberOfEatenApples", "numberOfZombiesKilled",
      "firstTimeOpenALootBox", "hasPurchasableAbilityToBuy", "hasPurchasableBonusToBuy",
      "language", "isVSync", "TimerAdLoader_Running"};
  for (int n = 2; n <= 5; ++n) expected.insert("hasUnlockChapter" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) expected.insert("charsBeatMap" + std::to_string(n));
  for (int n = 1; n <= 24; ++n) expected.insert("hasTrophyChar" + std::to_string(n));
  for (const char* name : kAnimalKeyNames)
    if (*name) expected.insert(std::string("hasUnlocked") + name);
  EXPECT_EQ(KeysOnDisk(), expected);
  EXPECT_EQ(Disk().GetInt("timesEnteredTheGame"), 1);
  EXPECT_FALSE(Disk().GetBool("isVSync", true));

  // Later changes are written at once, as always.
  engine.FindWithTag("manager")->GetComponent<GameManager>()->AddGems(10);
  EXPECT_TRUE(fs::exists(backup));
  EXPECT_EQ(Disk().GetInt("totalGems"), 10);
}

// A profile that exists already gets the start-up scene's missing keys from that
// scene, in one write.
TEST_F(ProfileTablesTest, StartUpSceneCompletesAnExistingProfileInOneWrite) {
  Prepare([](Store& s) { s.SetInt("totalGems", 5); });
  fs::remove(profile_.path() / "settings.txt.bak");
  Engine engine;
  RegisterGameScenes(engine);
  engine.LoadScene(kFirstScene);
  Store disk = Disk();
  EXPECT_EQ(disk.GetInt("isFullScreen", -1), 0);
  EXPECT_FALSE(disk.GetBool("isVSync", true));
  EXPECT_EQ(disk.GetInt("currentResolutionIndex", -1), 0);
  EXPECT_EQ(disk.GetInt("targetFramerateValue", -1), 3);
  EXPECT_EQ(disk.GetInt("totalGems"), 5);
  // One write on top of the prepared file: its backup is the prepared file itself.
  Store backup = *Store::Open(profile_.path(), "settings.txt.bak");
  EXPECT_EQ(backup.GetInt("totalGems"), 5);
  EXPECT_FALSE(backup.HasKey("isFullScreen"));
}

}  // namespace
}  // namespace horde
