// The main menu's screens: the back action by menu state, overlays closed first, the
// exit confirmation, the rate prompt's store page, the options tabs and labels, and
// stored option values that would pick past their tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/Store.h"
#include "platform/ui/UiDropdown.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

using namespace menu_state;

struct RecordingPlatform : BasicAppPlatform {
  std::vector<std::string> urls;
  void Requested(Request what, int, int, int, std::string_view text) override {
    if (what == Request::OpenURL) urls.emplace_back(text);
  }
};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(&platform_); }
  void TearDown() override { Application::SetPlatform(nullptr); }
  void Launch() {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    RegisterGameplayScene(*engine_);
    engine_->LoadScene("gameplay");
    engine_->Advance(0.1);
    gm = engine_->FindWithTag("manager")->GetComponent<GameManager>();
  }
  void Prepare(const std::function<void(Store&)>& fill) {
    Store s = *Store::Open(profile_.path(), "settings.txt");
    s.DeleteAll();
    fill(s);
  }
  Store Disk() const { return *Store::Open(profile_.path(), "settings.txt"); }
  static bool Shown(const Handle<Object>& h) { return h && h->activeSelf(); }

  TempProfileFolder profile_{"mainmenu"};
  RecordingPlatform platform_;
  std::unique_ptr<Engine> engine_;
  GameManager* gm = nullptr;
};

// Every menu state steps back exactly one screen; run states ignore the key.
TEST_F(MainMenuTest, BackActionStepsBackByMenuState) {
  struct Case {
    const char* what;
    std::function<void(GameManager&)> open;
    int32_t after;
    std::function<bool(GameManager&)> check;
  };
  const Case cases[] = {
      {"main menu opens the exit confirmation", [](GameManager&) {}, kExitDialog,
       [](GameManager& g) { return Shown(g.Panel_Exit) && !Shown(g.Buttons_MainMenu); }},
      {"the confirmation closes again", [](GameManager& g) { g.PressExit(); }, kMainMenu,
       [](GameManager& g) { return !Shown(g.Panel_Exit) && Shown(g.Buttons_MainMenu); }},
      {"options from the main menu", [](GameManager& g) { g.PressOptions(); }, kMainMenu,
       [](GameManager& g) { return !Shown(g.Panel_Options) && Shown(g.Buttons_MainMenu); }},
      {"options from the pause",
       [](GameManager& g) {
         g.currentMenuDisplaying = kPause;
         g.PressOptionsFromGamePause();
       },
       kPause, [](GameManager& g) { return Shown(g.PauseGamePanel) && !Shown(g.Buttons_MainMenu); }},
      {"library", [](GameManager& g) { g.PressLibrary(); }, kMainMenu,
       [](GameManager& g) { return !Shown(g.Panel_Library) && Shown(g.Show_Gems) && Shown(g.Buttons_MainMenu); }},
      {"joining screen", [](GameManager& g) { g.currentMenuDisplaying = kNewGame; }, kMainMenu,
       [](GameManager& g) { return !Shown(g.Panel_NewGame) && Shown(g.Buttons_MainMenu); }},
      {"character choice", [](GameManager& g) { g.currentMenuDisplaying = kChooseCharacter; }, kMainMenu,
       [](GameManager& g) { return !Shown(g.Panel_PlayerChooseChar); }},
      {"map choice", [](GameManager& g) { g.currentMenuDisplaying = kChooseMap; }, kChooseCharacter,
       [](GameManager& g) { return Shown(g.Panel_PlayerChooseChar) && !Shown(g.Panel_ChooseMap); }},
      {"a tooltip closes before the screen", [](GameManager& g) {
         g.ItemTooltip_Player2 = g.engine().CreateObject("ItemTooltip_Player2");
       },
       kMainMenu, [](GameManager& g) { return !Shown(g.ItemTooltip_Player2) && !Shown(g.Panel_Exit); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare([](Store&) {});
    Launch();
    c.open(*gm);
    gm->OnCancel();
    EXPECT_EQ(gm->currentMenuDisplaying, c.after);
    EXPECT_TRUE(c.check(*gm));
  }
  for (int32_t state : {kRunStarting, kGameplay, kLevelUp, kPause, kRunEnd, kSlotMachine, kTreeShop, kBank}) {
    SCOPED_TRACE(state);
    Launch();
    gm->currentMenuDisplaying = state;
    gm->OnCancel();
    EXPECT_EQ(gm->currentMenuDisplaying, state);
    EXPECT_FALSE(Shown(gm->Panel_Exit));
  }
}

// "No" keeps the game; "yes" quits only from the open confirmation, however many back
// presses came before.
TEST_F(MainMenuTest, ExitConfirmation) {
  Launch();
  gm->PressExit();
  gm->PressExitNo();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(gm->currentMenuDisplaying, kMainMenu);
  for (int i = 0; i < 5; ++i) gm->OnCancel();  // open, close, open, close, open
  EXPECT_FALSE(Application::quitRequested());
  gm->OnCancel();
  gm->PressExitYes();  // a leftover press on the closed confirmation
  EXPECT_FALSE(Application::quitRequested());
  gm->PressExit();
  gm->PressExitYes();
  EXPECT_TRUE(Application::quitRequested());
}

// The store page is the configured setting; "no" saves nothing so the prompt returns.
TEST_F(MainMenuTest, RatePromptOpensTheConfiguredStorePage) {
  Launch();
  gm->ShowRatePanel();
  gm->RateNo();
  EXPECT_FALSE(Shown(gm->RatePanel));
  EXPECT_FALSE(Disk().GetBool("hasRatedTheGame", false));
  EXPECT_TRUE(platform_.urls.empty());
  gm->ShowRatePanel();
  gm->OnCancel();  // the prompt sets no state: back opens the exit confirmation over it
  EXPECT_EQ(gm->currentMenuDisplaying, kExitDialog);
  gm->PressRateUs();
  ASSERT_EQ(platform_.urls.size(), 1u);
  EXPECT_EQ(platform_.urls[0], LoadServiceSettings().storeUrl);
  EXPECT_FALSE(platform_.urls[0].empty());
  EXPECT_TRUE(Disk().GetBool("hasRatedTheGame", false));
}

TEST_F(MainMenuTest, OptionsReopenOnTheLastTabOfTheLaunch) {
  Launch();
  gm->PressOptions();
  gm->PressOptionsSelection(2);
  gm->PressCloseOptions();
  gm->PressOptions();
  EXPECT_EQ(gm->currentSelectedOptionToDisplay, 2);
  gm->PressOptionsSelection(7);  // remembered, shows nothing new
  EXPECT_EQ(gm->currentSelectedOptionToDisplay, 7);
  Launch();
  EXPECT_EQ(gm->currentSelectedOptionToDisplay, 0);
}

TEST_F(MainMenuTest, SliderLabelsRoundHalfToEven) {
  const std::pair<float, const char*> cases[] = {{0.125f, "12"}, {0.375f, "38"}, {0.7f, "70"}, {0, "0"}, {1, "100"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(SliderPercentText(value), text) << value;
}

// A stored value that would pick past its table reads as the first-launch value (and is
// written back); a flag past its drop-down's list shows the list's first entry.
TEST_F(MainMenuTest, StoredOptionsPastTheirTablesReadAsDefaults) {
  struct Case {
    const char* key;
    int32_t stored;
    std::function<int32_t(const GameManager&)> field;
    int32_t expected;
  };
  const Case cases[] = {
      {"language", 9, [](const GameManager& g) { return g.language; }, 0},  // the system language, English
      {"language", -1, [](const GameManager& g) { return g.language; }, 0},
      {"currentResolutionIndex", -1, [](const GameManager& g) { return g.currentResolutionIndex; }, 0},
      {"currentResolutionIndex", 99, [](const GameManager& g) { return g.currentResolutionIndex; }, 0},
      {"targetFramerateValue", 7, [](const GameManager& g) { return g.targetFramerateValue; }, 7},  // cap left alone
      {"displayHitValues", 4, [](const GameManager& g) { return g.displayHitValues; }, 3},
      {"displayHitValues", 2, [](const GameManager& g) { return g.displayHitValues; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    Prepare([&](Store& s) { s.SetInt(c.key, c.stored); });
    Launch();
    EXPECT_EQ(c.field(*gm), c.expected);
    EXPECT_EQ(Disk().GetInt(c.key, -100), c.expected);
  }
  Prepare([](Store& s) { s.SetInt("showExtraBlood", 5); });
  Launch();
  Object* o = engine_->CreateObject("DropdownShowExtraBlood");
  auto* dropdown = o->AddComponent<Dropdown>();
  dropdown->options = {"off", "on"};
  dropdown->SetValueWithoutNotify(1);
  gm->DropdownShowExtraBlood = o;
  gm->RefreshOptionsGeneral();
  EXPECT_EQ(dropdown->value(), 0);
}

// A frame-rate choice outside the table is stored and leaves the cap alone.
TEST_F(MainMenuTest, FrameRateOutsideTheTableLeavesTheCap) {
  Launch();
  Application::SetTargetFrameRate(45);
  gm->ChangeFrameRate(9);
  EXPECT_EQ(Application::targetFrameRate(), 45);
  EXPECT_EQ(Disk().GetInt("targetFramerateValue", -1), 9);
  gm->ChangeFrameRate(5);
  EXPECT_EQ(Application::targetFrameRate(), 144);
}

}  // namespace
}  // namespace horde
