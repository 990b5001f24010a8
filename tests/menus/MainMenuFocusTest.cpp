// The main menu before anyone has joined, driven by keys and gamepad buttons
// through the shared focus: every button reachable, each screen opening with its
// first button selected, the exit confirmation on "no", back returning to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiFocus.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

using namespace menu_state;

// Length in seconds of one simulated frame, used both as the step handed to devices.Advance and as
// the unit for how long a button is held.
constexpr double kFrame = 1.0 / 60.0;

struct Press {
  bool pad;  // else the keyboard
  const char* control;
};

// One walk from the fresh main menu and what must hold at its end. shownPanel has to be a name
// that Shown() looks through, or the test stops on a null panel. A null selectedName leaves the
// selection unchecked.
struct WalkCase {
  const char* name;
  std::vector<Press> presses;
  int32_t state;
  const char* shownPanel;    // shown after the walk
  const char* selectedName;  // the shared focus's selection after the walk, or null
};

class MainMenuFocusTest : public ::testing::TestWithParam<WalkCase> {
 protected:
  // Keyboard and mouse are added before the scene loads, but no gamepad: pad stays null until a
  // walk needs it. The half second, 30 frames, runs before the manager is looked up.
  void SetUp() override {
    keyboard = devices.AddKeyboard();
    devices.AddMouse();
    RegisterGameScenes(engine);
    engine.LoadScene("gameplay");
    Run(0.5);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->currentMenuDisplaying, kMainMenu);
    focus = gm->globalEventSystem->GetComponent<UiFocus>();
    ASSERT_NE(focus, nullptr);
  }
  void Run(double seconds) { devices.Advance(engine, seconds, kFrame); }
  // Holds the control for three frames and releases it for three, so the same control twice in a
  // row counts as two presses. Seven presses thus take 42 frames, 0.7 seconds. For a gamepad
  // press, pad must already be set.
  void Do(const Press& p) {
    InputDevice* d = p.pad ? pad : keyboard;
    devices.PressButton(d, p.control);
    Run(3 * kFrame);
    devices.ReleaseButton(d, p.control);
    Run(3 * kFrame);
  }
  // Finds a panel by name whether or not it is active, so the caller still has to check
  // activeSelf(). Empty handles are skipped, and an unlisted name gives null.
  Object* Shown(const std::string& name) const {
    for (const Handle<Object>* h : {&gm->Buttons_MainMenu, &gm->Panel_Options, &gm->Panel_Library, &gm->Panel_Exit,
                                    &gm->Panel_PlayerChooseChar, &gm->Panel_Options_VideoHolder})
      if (*h && (*h)->name == name) return h->get();
    return nullptr;
  }

  // Declaration order matters: devices is built on input, and destruction runs in reverse, so the
  // engine goes before the devices, the input and the profile folder.
  TempProfileFolder profile{"main-menu-focus"};
  InputSystem input;
  HeadlessInput devices{input};
  Engine engine;
  InputDevice* keyboard = nullptr;
  InputDevice* pad = nullptr;
  GameManager* gm = nullptr;
  UiFocus* focus = nullptr;
};

TEST_P(MainMenuFocusTest, WalksTheMenu) {
  const WalkCase& c = GetParam();
  EXPECT_EQ(focus->selectedObject(), gm->Buttons_MainMenu->GetChild(1)) << "play first";
  for (const Press& p : c.presses) {
    // The gamepad is connected at the walk's first pad press, after the opening selection was
    // checked, and is then reused. Keyboard walks run without one.
    if (p.pad && !pad) pad = devices.AddGamepad();
    Do(p);
  }
  EXPECT_EQ(gm->currentMenuDisplaying, c.state);
  Object* panel = Shown(c.shownPanel);
  ASSERT_NE(panel, nullptr) << c.shownPanel;
  EXPECT_TRUE(panel->activeSelf()) << c.shownPanel;
  if (c.selectedName) {
    ASSERT_NE(focus->selectedObject(), nullptr);
    EXPECT_EQ(focus->selectedObject()->name, c.selectedName);
  }
}

constexpr Press kDown{false, "downArrow"}, kUp{false, "upArrow"}, kEnter{false, "enter"}, kEscape{false, "escape"};
constexpr Press kRight{false, "rightArrow"};
constexpr Press kPadDown{true, "dpad/down"}, kPadA{true, "buttonSouth"}, kPadB{true, "buttonEast"};

// Walks count steps from the play button. In UpFromTheTopStays, up must not wrap: two downs then
// reach the library, whereas wrapping to the exit button would leave them on the options. In
// ExitNoReturns four downs reach the exit button, the first south press opens the confirmation on
// "no" and the second answers it. Each case's name becomes part of its test name, so it must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Walks, MainMenuFocusTest,
    ::testing::Values(
        WalkCase{"PlayBringsTheKeyboardPlayer", {kEnter}, kChooseCharacter, "Panel_PlayerChooseChar", nullptr},
        WalkCase{"OptionsOpenOnTheirFirstTab", {kDown, kEnter}, kOptions, "Panel_Options", "Button_General"},
        WalkCase{"OptionsDownToTheirBackButton", {kDown, kEnter, kDown, kDown, kDown, kDown, kDown}, kOptions,
                 "Panel_Options", "BackButton"},
        WalkCase{"OptionsRightToTheVideoTab", {kDown, kEnter, kRight, kEnter}, kOptions, "Panel_Options_VideoHolder",
                 "Button_Video"},
        WalkCase{"OptionsReopenOnTheirLastTab", {kDown, kEnter, kRight, kEnter, kEscape, kDown, kEnter}, kOptions,
                 "Panel_Options_VideoHolder", "Button_Video"},
        WalkCase{"OptionsBackToTheMenu", {kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kEnter}, kMainMenu,
                 "Buttons_MainMenu", "Button_Play"},
        WalkCase{"LibraryAndTheBackKey", {kDown, kDown, kEnter, kEscape}, kMainMenu, "Buttons_MainMenu", "Button_Play"},
        WalkCase{"UpFromTheTopStays", {kUp, kDown, kDown, kEnter}, kLibrary, "Panel_Library", "BackButton"},
        WalkCase{"AchievementsStayOnTheMenu", {kPadDown, kPadDown, kPadDown, kPadA}, kMainMenu, "Buttons_MainMenu",
                 "Button_Achievements"},
        WalkCase{"ExitAsksOnNo", {kPadDown, kPadDown, kPadDown, kPadDown, kPadA}, kExitDialog, "Panel_Exit",
                 "Panel_Exit_ButtonNo"},
        WalkCase{"ExitNoReturns", {kPadDown, kPadDown, kPadDown, kPadDown, kPadA, kPadA}, kMainMenu,
                 "Buttons_MainMenu", "Button_Play"},
        WalkCase{"BackKeyTwiceReturns", {kPadB, kPadB}, kMainMenu, "Buttons_MainMenu", "Button_Play"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
