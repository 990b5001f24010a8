// The shared state object: first launch, reading the profile back, damaged profiles,
// the list form, the launch counter and rate prompt, cursors, currencies, run ends and
// the advertising cooldown. Every test plays real launches of the scene "gameplay"
// against its own profile folder and checks the file through a separate reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/ProfileKeys.h"
#include "menus/TimerAdLoader.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "run/PlayerUISetup.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

namespace fs = std::filesystem;

std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? ";0" : "0";
  return s;
}

// One launch of the game: the scene loaded and its first frames run.
struct Launch {
  Engine engine;
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  MapManager* map() const { return gm->mapManager.get(); }
  TimerAdLoader* timer() const { return gm->timerLoader.get(); }
  // Joins a player who picked the animal charId.
  PlayerUISetup* Join(int32_t charId) {
    Object* player = engine.CreateObject("Player");
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map()->playerObjects.size());
    ui->characterPick = charId;
    gm->playerInputContext = player;
    gm->SetAndroidPlayer("Keyboard");
    return ui;
  }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { SetUtcClockForTests({}); }
  // The file as it is on disk now, through a reader of its own.
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  // Writes keys before a launch.
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    fill(s);
  }

  TempProfileFolder profile_{"gm"};
};

// A first launch must create every key with its default and count itself.
TEST_F(GameManagerTest, FirstLaunchWritesEveryKeyWithItsDefault) {
  {
    Launch game;
    EXPECT_FALSE(game.gm->RatePanel->activeSelf());
    EXPECT_TRUE(game.gm->Buttons_MainMenu->activeSelf());
    EXPECT_EQ(game.gm->currentMenuDisplaying, 0);
    EXPECT_EQ(game.gm->extraWeapons_cost, (std::vector<int32_t>{2500, 3000, 4500}));
    EXPECT_EQ(game.gm->GetGemPriceForAnimal(23), 3000);
  }
  Store disk = Disk();
  const std::pair<const char*, int32_t> ints[] = {
      {"hasTutorialTooltips", 0}, {"playerHighlight", 1}, {"displayHitValues", 3},
      {"showExtraBlood", 1}, {"displayVirtualJoystick", 1}, {"mouseMovement", 1},
      {"autoDeployAllAbilities", 1}, {"isFullScreen", 0}, {"targetFramerateValue", 3},
      {"currentResolutionIndex", 0}, {"totalEssenceToSpend", 0}, {"totalGems", 0},
      {"totalLootBox", 1}, {"timesEnteredTheGame", 1}, {"startingBoostAdrenaline", 0},
      {"startingBoostPills", 0}, {"numberOfTreesTaken", 0}, {"numberOfEatenApples", 0},
      {"numberOfZombiesKilled", 0}, {"language", 0}, {"extraRerolls", 0},
      {"extraLootOnReroll", 0}, {"levelUpProtection", 0}, {"superMagnetTimer", 0},
      {"appplesMoreHp", 0}, {"overeatingEssence", 0}, {"adrenalineBoostTimer", 0},
      {"pillsBoostTimer", 0}, {"extraWeapons", 0}, {"flamethrowerExtraTimer", 0},
      {"assaultRifleExtraTimer", 0}, {"bankExtraInterestBonus", 0}};
  for (auto [key, value] : ints) {
    ASSERT_TRUE(disk.HasKey(key)) << key;
    EXPECT_EQ(disk.GetInt(key, -99), value) << key;
  }
  EXPECT_EQ(disk.GetFloat("grayScale", -1), 0.0f);
  EXPECT_EQ(disk.GetFloat("soundFxVolume", -1), 1.0f);
  EXPECT_EQ(disk.GetFloat("musicFxVolume", -1), 0.7f);
  std::vector<std::string> falseFlags = {"firstTime", "hasRatedTheGame", "firstTimeOpenALootBox",
                                         "TimerAdLoader_Running"};
  for (int n = 2; n <= 5; ++n) falseFlags.push_back("hasUnlockChapter" + std::to_string(n));
  for (int n = 1; n <= 24; ++n) falseFlags.push_back("hasTrophyChar" + std::to_string(n));
  for (const char* a : {"Eagle", "Sheep", "Bear", "Giraffe", "Turtle", "Snake", "Gorilla", "Cat",
                        "Beaver", "Rhino", "Porcupine", "Skunk", "Pelican", "Deer", "Armadillo",
                        "Meerkat", "Penguin", "Kanguru", "Unicorn"})
    falseFlags.push_back(std::string("hasUnlocked") + a);
  for (const std::string& key : falseFlags) {
    ASSERT_TRUE(disk.HasKey(key)) << key;
    EXPECT_FALSE(disk.GetBool(key, true)) << key;
  }
  for (const char* starting : {"hasUnlockedWolf", "hasUnlockedRabbit", "hasUnlockedPig"})
    EXPECT_FALSE(disk.HasKey(starting)) << starting;
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(disk.GetString("charsBeatMap" + std::to_string(n)), Zeros(50));
  EXPECT_EQ(disk.GetString("hasPurchasableAbilityToBuy"), Zeros(5));
  EXPECT_EQ(disk.GetString("hasPurchasableBonusToBuy"), Zeros(10));
  EXPECT_FALSE(disk.HasKey("TimerAdLoader_EndTime"));
}

// What one launch changed must come back on the next, and the launch is counted.
TEST_F(GameManagerTest, SecondLaunchReadsBackWhatTheFirstChanged) {
  {
    Launch game;
    game.gm->AddGems(3500);
    game.gm->PressUpgradeBoost(7);  // extraWeapons level 1 for 2500
    game.gm->UnlockCharacter(0, false);
    game.gm->PressSoundChangeValue(0.25f);
    game.gm->PressPlayerHighlight(0);
    game.gm->AddBoosterAtRunStart(1);
    game.gm->hasPurchasableBonusToBuy[9] = 1;
    game.gm->SaveArray("hasPurchasableBonusToBuy", game.gm->hasPurchasableBonusToBuy);
    game.gm->charsBeatMap[1][40] = 7;
    game.gm->SaveCharacterMaps();
  }
  Launch game;
  GameManager& gm = *game.gm;
  EXPECT_EQ(gm.timesEnteredTheGame, 2);
  EXPECT_EQ(gm.totalGems, 1000);
  EXPECT_EQ(gm.extraWeapons, 1);
  EXPECT_TRUE(gm.hasUnlocked[0]);
  EXPECT_TRUE(gm.IsCharacterUnlocked(0));
  EXPECT_FALSE(gm.IsCharacterUnlocked(6));
  EXPECT_EQ(gm.soundFxVolume, 0.25f);
  EXPECT_EQ(gm.playerHighlight, 0);
  EXPECT_EQ(gm.startingBoostPills, 1);
  EXPECT_EQ(gm.hasPurchasableBonusToBuy[9], 1);
  EXPECT_EQ(gm.charsBeatMap[1][40], 7);
  EXPECT_EQ(gm.charsBeatMap[1].size(), 50u);
}

// The rate prompt opens from the third launch on, and never again once rated.
TEST_F(GameManagerTest, RatePromptFromTheThirdLaunchUntilRated) {
  for (int launch = 1; launch <= 2; ++launch) {
    Launch game;
    EXPECT_FALSE(game.gm->RatePanel->activeSelf()) << "launch " << launch;
  }
  {
    Launch game;
    EXPECT_TRUE(game.gm->RatePanel->activeSelf());
  }
  {
    Launch game;
    EXPECT_TRUE(game.gm->RatePanel->activeSelf());
    game.gm->PressRateUs();
    EXPECT_FALSE(game.gm->RatePanel->activeSelf());
  }
  Launch game;
  EXPECT_FALSE(game.gm->RatePanel->activeSelf());
  EXPECT_EQ(game.gm->timesEnteredTheGame, 5);
}

// A damaged win-count list becomes zeros in memory and in the file; a bad entry reads 0.
TEST_F(GameManagerTest, WinCountListsAreRepairedAndWrittenBack) {
  std::string fifty = "5";
  for (int i = 1; i < 50; ++i) fifty += (i == 3 ? std::string("x") : std::to_string(i)).insert(0, 1, ';');
  std::string fortyNine = Zeros(49);
  Prepare([&](Store& s) {
    s.SetString("charsBeatMap1", fifty);
    s.SetString("charsBeatMap3", fortyNine);
    s.SetString("charsBeatMap4", "");
    s.SetInt("charsBeatMap5", 12);  // not a text at all
  });
  Launch game;
  EXPECT_EQ(game.gm->charsBeatMap[0][0], 5);
  EXPECT_EQ(game.gm->charsBeatMap[0][3], 0);
  EXPECT_EQ(game.gm->charsBeatMap[0][49], 49);
  Store disk = Disk();
  std::string repaired = fifty;
  repaired.replace(repaired.find(";x"), 2, ";0");
  EXPECT_EQ(disk.GetString("charsBeatMap1"), repaired);
  for (const char* key : {"charsBeatMap3", "charsBeatMap4", "charsBeatMap5"}) {
    EXPECT_EQ(disk.GetString(key), Zeros(50)) << key;
  }
  EXPECT_EQ(game.gm->charsBeatMap[2], std::vector<int32_t>(50, 0));
}

// A damaged unlock list locks everything in memory and stays as it was in the file.
TEST_F(GameManagerTest, UnlockListsReadPieceByPiece) {
  struct Case {
    std::string stored;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"1;1;1", {0, 0, 0, 0, 0}},
      {"1; 1;0;0;0", {1, 1, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0}},
      {"1;abc;99999999999;-1; +2 ", {1, 0, 0, -1, 2}},
      {"1;1;1;1;1;1", {0, 0, 0, 0, 0}},
      {";;;;", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Prepare([&](Store& s) { s.SetString("hasPurchasableAbilityToBuy", c.stored); });
    {
      Launch game;
      EXPECT_EQ(game.gm->GetPurchasedAbilityItems(), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(Disk().GetString("hasPurchasableAbilityToBuy"), c.stored);
  }
}

TEST(ProfileListForm, EncodesAndDecodes) {
  EXPECT_EQ(EncodeIntList(std::vector<int32_t>{-1, 12}), "-1;12");
  EXPECT_EQ(EncodeIntList(std::vector<int32_t>{}), "");
  EXPECT_EQ(DecodeIntList("0;0;0", 3), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(DecodeIntList("-2147483648;2147483647", 2),
            (std::vector<int32_t>{-2147483647 - 1, 2147483647}));
  EXPECT_EQ(DecodeIntList("2147483648;1", 2), (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(DecodeIntList("", 1));
  EXPECT_FALSE(DecodeIntList("1;2", 3));
  EXPECT_FALSE(DecodeIntList("1;2;3;4", 3));
}

// SaveArray writes the list form, and nothing at all for an empty list.
TEST_F(GameManagerTest, SaveArrayWritesTheListForm) {
  Launch game;
  game.gm->SaveArray("someList", {});
  EXPECT_FALSE(Disk().HasKey("someList"));
  game.gm->SaveArray("someList", {-1, 12});
  EXPECT_EQ(Disk().GetString("someList"), "-1;12");
}

// A missing key is created with its default; a present one is kept as it is.
TEST_F(GameManagerTest, MissingKeysAreCreatedPresentOnesKept) {
  Prepare([](Store& s) {
    s.SetInt("totalGems", 42);
    s.SetFloat("musicFxVolume", 0.1f);
    s.SetBool("hasUnlockedBear", true);
  });
  Launch game;
  EXPECT_EQ(game.gm->totalGems, 42);
  EXPECT_EQ(game.gm->musicFxVolume, 0.1f);
  EXPECT_TRUE(game.gm->IsCharacterUnlocked(7));
  Store disk = Disk();
  EXPECT_EQ(disk.GetInt("totalGems"), 42);
  EXPECT_EQ(disk.GetInt("totalLootBox", -1), 1);
  EXPECT_EQ(disk.GetInt("displayHitValues", -1), 3);
}

// A damaged file loses only what cannot be read: readable keys survive, the rest
// starts from defaults, and the file is whole again afterwards.
TEST_F(GameManagerTest, DamagedProfileKeepsWhatCanBeRead) {
  fs::create_directories(profile_.path());
  {
    std::ofstream f(profile_.path() / "settings.txt", std::ios::binary);
    f << "totalGems\tint\t77\n"
         "hasUnlockedCat\tbool\ttrue\n"
         "totalLootBox\tint\t1x\x01garbage\n"   // unreadable value
         "\x7f\x7f\x7f no tabs at all\n"
         "musicFxVolume\ttext\tloud\n"          // readable, but not a number
         "extraRerolls\tint\t3\n"
         "soundFxVol";                          // cut mid-line, no end marker
  }
  log::Capture capture;
  {
    Launch game;
    EXPECT_EQ(game.gm->totalGems, 77);
    EXPECT_TRUE(game.gm->hasUnlocked[12]);
    EXPECT_EQ(game.gm->extraRerolls, 3);
    EXPECT_EQ(game.gm->totalLootBox, 1);
    EXPECT_EQ(game.gm->musicFxVolume, 0.7f);
    EXPECT_EQ(game.gm->soundFxVolume, 1.0f);
  }
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "damaged"));
  Store disk = Disk();
  EXPECT_EQ(disk.GetInt("totalGems"), 77);
  EXPECT_EQ(disk.GetFloat("musicFxVolume", -1), 0.7f);
  EXPECT_EQ(disk.GetInt("timesEnteredTheGame"), 1);
  std::ifstream f(profile_.path() / "settings.txt");
  std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(text.find("#end "), std::string::npos);
}

// Every operation that changes the profile has it on disk when it returns.
TEST_F(GameManagerTest, EveryChangeIsOnDiskWhenTheCallReturns) {
  Launch game;
  GameManager& gm = *game.gm;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool(const Store&)> onDisk;
  };
  const Case cases[] = {
      {"AddGems", [&] { gm.AddGems(1000); }, [](const Store& s) { return s.GetInt("totalGems") == 1000; }},
      {"SpendGems", [&] { gm.SpendGems(300); }, [](const Store& s) { return s.GetInt("totalGems") == 700; }},
      {"PressUpgradeBoost", [&] { gm.PressUpgradeBoost(0); },
       [](const Store& s) { return s.GetInt("totalGems") == 400 && s.GetInt("extraRerolls") == 1; }},
      {"AddLootBox", [&] { gm.AddLootBox(); }, [](const Store& s) { return s.GetInt("totalLootBox") == 2; }},
      {"PressOpenLootBox", [&] { gm.PressOpenLootBox(); }, [](const Store& s) { return s.GetInt("totalLootBox") == 1; }},
      {"UnlockCharacter", [&] { gm.UnlockCharacter(23, true); },
       [](const Store& s) { return s.GetBool("hasUnlockedUnicorn"); }},
      {"AddBoosterAtRunStart", [&] { gm.AddBoosterAtRunStart(0); },
       [](const Store& s) { return s.GetInt("startingBoostAdrenaline") == 1; }},
      {"ResetStartingBoosts", [&] { gm.ResetStartingBoosts(); },
       [](const Store& s) { return s.GetInt("startingBoostAdrenaline", -1) == 0 && s.GetInt("startingBoostPills", -1) == 0; }},
      {"ChangeFrameRate", [&] { gm.ChangeFrameRate(1); }, [](const Store& s) { return s.GetInt("targetFramerateValue") == 1; }},
      {"ChangeLanguage", [&] { gm.ChangeLanguage(4); }, [](const Store& s) { return s.GetInt("language") == 4; }},
      {"PressMusicChangeValue", [&] { gm.PressMusicChangeValue(0.5f); },
       [](const Store& s) { return s.GetFloat("musicFxVolume") == 0.5f; }},
      {"PressGrayscaleChangeValue", [&] { gm.PressGrayscaleChangeValue(1.0f); },
       [](const Store& s) { return s.GetFloat("grayScale") == 1.0f; }},
      {"PressIntroNext", [&] { gm.PressIntroNext(); }, [](const Store& s) { return s.HasKey("firstTime") && !s.GetBool("firstTime", true); }},
      {"PressRateUs", [&] { gm.PressRateUs(); }, [](const Store& s) { return s.GetBool("hasRatedTheGame"); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(c.onDisk(Disk())) << c.what;
  }
}

// Upgrades sell level by level at their table's price and refuse past the top level
// or with too few gems; a damaged stored level reads as the nearest end of its table.
TEST_F(GameManagerTest, UpgradesSellLevelByLevel) {
  Prepare([](Store& s) { s.SetInt("levelUpProtection", -4); s.SetInt("superMagnetTimer", 99); });
  Launch game;
  GameManager& gm = *game.gm;
  gm.AddGems(300);
  EXPECT_EQ(gm.GetUpgradePrice(0), 300);
  gm.PressUpgradeBoost(0);
  EXPECT_EQ(gm.totalGems, 0);
  EXPECT_EQ(gm.extraRerolls, 1);
  EXPECT_EQ(gm.GetUpgradePrice(0), 450);
  gm.PressUpgradeBoost(0);  // 0 gems: refused
  EXPECT_EQ(gm.extraRerolls, 1);
  gm.AddGems(100000);
  for (int i = 0; i < 5; ++i) gm.PressUpgradeBoost(7);
  EXPECT_EQ(gm.extraWeapons, 3);
  EXPECT_EQ(gm.totalGems, 100000 - 2500 - 3000 - 4500);
  EXPECT_EQ(gm.GetUpgradePrice(7), -1);
  EXPECT_EQ(gm.GetUpgradePrice(12), -1);
  EXPECT_EQ(gm.GetUpgradePrice(-1), -1);
  EXPECT_EQ(gm.levelUpProtection, 0);  // stored -4
  EXPECT_EQ(gm.superMagnetTimer, 5);   // stored 99: the top level
  const int32_t before = gm.totalGems;
  gm.PressUpgradeBoost(3);
  gm.PressUpgradeBoost(12);
  EXPECT_EQ(gm.totalGems, before);
  EXPECT_EQ(gm.superMagnetTimer, 5);
  gm.PressUpgradeBoost(2);
  EXPECT_EQ(gm.levelUpProtection, 1);
  EXPECT_EQ(gm.totalGems, before - 600);
}

// Buying an animal with gems and restarting at once shows the lowered gem total.
TEST_F(GameManagerTest, AnimalBoughtWithGemsSurvivesARestart) {
  {
    Launch game;
    game.gm->AddGems(3000);
    PlayerUISetup* ui = game.Join(1);
    ui->tempCharSelected = 10;  // snake, 2800
    ui->PressBuyCharWithGems();
    ui->tempCharSelected = 23;  // unicorn, 3000: 200 left is too few
    ui->PressBuyCharWithGems();
  }
  Launch game;
  EXPECT_EQ(game.gm->totalGems, 200);
  EXPECT_TRUE(game.gm->IsCharacterUnlocked(10));
  EXPECT_FALSE(game.gm->IsCharacterUnlocked(23));
}

// Setting one level-up cursor of a player clears that player's other two only.
TEST_F(GameManagerTest, SelectionCursorsClearEachOther) {
  Launch game;
  GameManager& gm = *game.gm;
  gm.SetWeaponSelected(1, 2);
  gm.SetItemInventorySelected(1, 4);
  EXPECT_EQ(gm.P2_weaponSelected, -1);
  EXPECT_EQ(gm.P2_itemInventorySelected, 4);
  gm.SetItemSelected(0, 3);
  gm.SetItemSelected(1, 5);
  EXPECT_EQ(gm.P2_itemSelected, 5);
  EXPECT_EQ(gm.P2_itemInventorySelected, -1);
  EXPECT_EQ(gm.P1_itemSelected, 3);
  gm.SetWeaponSelected(0, 1);
  EXPECT_EQ(gm.P1_itemSelected, -1);
  EXPECT_EQ(gm.GetWeaponSelected(0), 1);
  gm.SetItemSelected(4, 1);  // no such player
  gm.SetItemSelected(-1, 1);
  EXPECT_EQ(gm.GetItemSelected(4), -1);
  gm.SetCharSel(3, 12);
  EXPECT_EQ(gm.P4_charSel, 12);
  gm.SetItemSelected(2, 0);
  gm.SetLevelUpPanel();  // a level-up clears every cursor
  EXPECT_EQ(gm.P3_itemSelected, -1);
  EXPECT_EQ(gm.P1_weaponSelected, -1);
}

// The back action acts by the menu state and leaves run states alone.
TEST_F(GameManagerTest, BackActionFollowsTheMenuState) {
  Launch game;
  GameManager& gm = *game.gm;
  gm.OnCancel();  // main menu: exit dialog
  EXPECT_EQ(gm.currentMenuDisplaying, 3);
  EXPECT_TRUE(gm.Panel_Exit->activeSelf());
  EXPECT_FALSE(gm.Buttons_MainMenu->activeSelf());
  gm.OnCancel();  // exit dialog: back to the main menu
  EXPECT_EQ(gm.currentMenuDisplaying, 0);
  EXPECT_FALSE(gm.Panel_Exit->activeSelf());
  gm.currentMenuDisplaying = 1;
  gm.optionsFromPause = true;
  gm.OnCancel();  // options opened from the pause menu go back to it
  EXPECT_EQ(gm.currentMenuDisplaying, 11);
  EXPECT_TRUE(gm.PauseGamePanel->activeSelf());
  gm.OnCancel();  // pause: nothing
  EXPECT_EQ(gm.currentMenuDisplaying, 11);
  gm.currentMenuDisplaying = 7;
  gm.OnCancel();
  EXPECT_EQ(gm.currentMenuDisplaying, 6);
  game.Join(2);
  gm.OnCancel();  // animal choice: players removed, main menu
  EXPECT_EQ(gm.currentMenuDisplaying, 0);
  EXPECT_TRUE(game.map()->playerObjects.empty());
  EXPECT_TRUE(game.map()->playerInputTypes.empty());
}

// The pauses set the time scale and the menu state, and resuming restores both.
TEST_F(GameManagerTest, PausesSetTimeScaleAndMenuState) {
  Launch game;
  GameManager& gm = *game.gm;
  struct Case {
    const char* what;
    std::function<void()> open;
    int32_t menuState;
    float timeScale;
  };
  const Case cases[] = {
      {"level-up", [&] { gm.SetLevelUpPanel(); }, 10, 0.0f},
      {"pause", [&] { gm.PauseTheGame(); }, 11, 0.0f},
      {"slot machine", [&] { gm.SetSlotMachinePanel(0); }, 13, 0.0f},
      {"tree shop", [&] { gm.SetShopTreePanel(0); }, 15, 0.0f},
      {"bank", [&] { gm.SetBankPanel(0); }, 16, 0.0f},
  };
  for (const Case& c : cases) {
    gm.currentMenuDisplaying = 9;
    c.open();
    EXPECT_EQ(gm.currentMenuDisplaying, c.menuState) << c.what;
    EXPECT_EQ(game.engine.timeScale(), c.timeScale) << c.what;
    gm.PressResumeGameFromGameplay();
    EXPECT_EQ(gm.currentMenuDisplaying, 9);
    EXPECT_EQ(game.engine.timeScale(), 1.0f);
  }
  gm.SetBusinessBeaverChat();
  EXPECT_EQ(game.engine.timeScale(), 0.1f);
  EXPECT_TRUE(gm.ShopOwnerChat->activeSelf());
  gm.SetLevelUpPanel();
  EXPECT_TRUE(gm.isLevelUpPause);
  EXPECT_EQ(game.engine.timeScale(), 0.0f);
  gm.ContinueGameAfterAllReady();
  EXPECT_FALSE(gm.isLevelUpPause);
  EXPECT_EQ(gm.currentMenuDisplaying, 9);
  EXPECT_EQ(game.engine.timeScale(), 0.1f) << "the chat is still open";
  gm.SetBusinessBeaverChatOut();
  EXPECT_EQ(game.engine.timeScale(), 1.0f);
}

// A win banks the essence, records wins, trophies and the next map, and pays its gems.
TEST_F(GameManagerTest, WinRecordsProgressAndPaysGems) {
  {
    Launch game;
    GameManager& gm = *game.gm;
    game.Join(0);
    game.Join(23);
    gm.currentMapChoose = 1;
    game.map()->currentLevel = 31;
    game.map()->totalEssenceCollectedUponLevelUp = 123.9f;
    gm.SetWinPanel();
    EXPECT_TRUE(gm.wasWon);
    game.engine.Advance(1.1);
    EXPECT_EQ(gm.currentMenuDisplaying, 12);
    EXPECT_EQ(game.engine.timeScale(), 0.0f);
    game.engine.Advance(2.0);  // the reward follows 2 s after the win panel
    EXPECT_EQ(gm.rewardOfGemsWillBe, 900 + 300);
    gm.AddGemsAfterWinLosePanel();
    EXPECT_EQ(Disk().GetInt("totalGems"), 1200);
  }
  Launch game;
  EXPECT_EQ(game.gm->totalEssenceToSpend, 123);
  EXPECT_EQ(game.gm->charsBeatMap[0][0], 1);
  EXPECT_EQ(game.gm->charsBeatMap[0][23], 1);
  EXPECT_TRUE(game.gm->HasTrophyChar(0));
  EXPECT_TRUE(game.gm->HasTrophyChar(23));
  EXPECT_FALSE(game.gm->HasTrophyChar(1));
  EXPECT_TRUE(game.gm->hasUnlockChapter[1]);
  EXPECT_FALSE(game.gm->hasUnlockChapter[2]);
}

// A loss banks the whole essence and pays 50 gems per five full levels after 1.5 s.
TEST_F(GameManagerTest, LossBanksEssenceAndSetsTheReward) {
  Launch game;
  GameManager& gm = *game.gm;
  game.map()->currentLevel = 14;
  game.map()->totalEssenceCollectedUponLevelUp = 49.99f;
  gm.SetLosePanel();
  EXPECT_EQ(gm.currentMenuDisplaying, 12);
  EXPECT_EQ(Disk().GetInt("totalEssenceToSpend"), 49);
  game.engine.Advance(1.0);
  EXPECT_EQ(gm.rewardOfGemsWillBe, 0);
  game.engine.Advance(0.6);
  EXPECT_EQ(gm.rewardOfGemsWillBe, 100);
  EXPECT_EQ(game.engine.timeScale(), 1.0f);
}

// The lifetime counters are not rewritten per kill but reach the disk when a run
// ends and when the game closes.
TEST_F(GameManagerTest, LifetimeCountersPersistAtRunEndAndClose) {
  {
    Launch game;
    GameManager& gm = *game.gm;
    for (int i = 0; i < 3; ++i) gm.IncrementZombiesKilled();
    gm.IncrementTreesTaken();
    EXPECT_EQ(Disk().GetInt("numberOfZombiesKilled", -1), 0);
    gm.SetLosePanel();
    EXPECT_EQ(Disk().GetInt("numberOfZombiesKilled"), 3);
    EXPECT_EQ(Disk().GetInt("numberOfTreesTaken"), 1);
    gm.IncrementEatenApples();
  }
  Launch game;
  EXPECT_EQ(game.gm->GetNumberOfZombiesKilled(), 3);
  EXPECT_EQ(game.gm->GetEatenApples(), 1);
}

// A settings file name that points outside the profile folder falls back to
// "settings.txt" inside it.
TEST_F(GameManagerTest, SettingsFileStaysInsideTheProfileFolder) {
  Engine engine;
  engine.RegisterScene("escape", [](Engine& e) {
    Object* o = e.CreateObject("GameManager");
    o->SetTag("manager");
    o->AddComponent<GameManager>()->settingsFile = "../escape.txt";
  });
  log::Capture capture;
  engine.LoadScene("escape");
  engine.Advance(0.05);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not a bare file name"));
  EXPECT_FALSE(fs::exists(profile_.path().parent_path() / "escape.txt"));
  EXPECT_EQ(Disk().GetInt("timesEnteredTheGame"), 1);
}

// The advertising cooldown persists across launches and ends at its end time.
TEST_F(GameManagerTest, AdCooldownPersistsAndEnds) {
  int64_t now = 638'000'000'000'000'000;  // a day in 2022, in ticks
  SetUtcClockForTests([&] { return now; });
  {
    Launch game;
    EXPECT_TRUE(game.timer()->TimerStopped());
    game.gm->AddLootBoxFromReward();
    EXPECT_EQ(game.gm->totalLootBox, 2);
    EXPECT_FALSE(game.timer()->TimerStopped());
    int64_t ticks = 0;
    ASSERT_TRUE(FromBinaryUtc(Disk().GetInt64("TimerAdLoader_EndTime"), ticks));
    EXPECT_EQ(ticks, now + kTicksPerMinute);
    now += 30 * kTicksPerSecond;
  }
  {
    Launch game;  // restarted before the end time: the cooldown goes on
    EXPECT_FALSE(game.timer()->TimerStopped());
    now += 31 * kTicksPerSecond;
    game.engine.Advance(1.1);
    EXPECT_TRUE(game.timer()->TimerStopped());
    EXPECT_FALSE(Disk().HasKey("TimerAdLoader_EndTime"));
    EXPECT_FALSE(Disk().GetBool("TimerAdLoader_Running", true));
  }
}

// A corrupt or out-of-range stored end time reads as no cooldown, never as a failure.
TEST_F(GameManagerTest, CorruptAdEndTimeMeansNoCooldown) {
  const std::function<void(Store&)> damages[] = {
      [](Store& s) { s.SetInt64("TimerAdLoader_EndTime", int64_t(2) << 62); },  // local-time kind
      [](Store& s) { s.SetInt64("TimerAdLoader_EndTime", ToBinaryUtc(0) | (kMaxTicks + 1)); },
      [](Store& s) { s.SetInt64("TimerAdLoader_EndTime", -1); },
      [](Store& s) { s.SetString("TimerAdLoader_EndTime", "tomorrow"); },
      [](Store& s) { s.DeleteKey("TimerAdLoader_EndTime"); },
  };
  for (const auto& damage : damages) {
    Prepare([&](Store& s) {
      s.SetBool("TimerAdLoader_Running", true);
      damage(s);
    });
    Launch game;
    EXPECT_TRUE(game.timer()->TimerStopped());
    EXPECT_FALSE(Disk().HasKey("TimerAdLoader_EndTime"));
    EXPECT_FALSE(Disk().GetBool("TimerAdLoader_Running", true));
  }
}

// Joins append in order; a reset destroys the player objects and empties both lists.
TEST_F(GameManagerTest, JoinAndResetPlayers) {
  Launch game;
  game.Join(1);
  game.gm->playerInputContext = game.engine.CreateObject("Pad");
  game.gm->SetAndroidPlayer("Gamepad");
  ASSERT_EQ(game.map()->playerObjects.size(), 2u);
  EXPECT_EQ(game.map()->playerInputTypes, (std::vector<std::string>{"Keyboard", "Gamepad"}));
  Handle<Object> first = game.map()->playerObjects[0];
  game.gm->ResetPlayers();
  game.engine.Advance(0.02);
  EXPECT_FALSE(first);
  EXPECT_TRUE(game.map()->playerObjects.empty());
}

}  // namespace
}  // namespace horde
