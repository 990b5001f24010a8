// The pause answered with keys and gamepads through each player's own focus: the
// panel opens on resume for every player, each moves on its own, a submit presses
// the button under that player's focus, and resuming gives the focus back to play.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiFocus.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/DevRunTest.h"
#include "world/MapManager.h"

namespace horde {
namespace {

using namespace menu_state;

class PauseFocusTest : public DevRunTest {
 protected:
  PauseFocusTest() : DevRunTest("pause-focus", "sheep:keyboard,wolf:gamepad") {}
  UiFocus* Focus(size_t player) const {
    return gm_->mapManager->playerObjects.at(player)->GetComponent<UiFocus>();
  }
  InputDevice* Device(size_t player) const {
    return gm_->mapManager->playerObjects.at(player)->GetComponent<PlayerInput>()->devices().front();
  }
  std::string Selected(size_t player) const {
    const Object* o = Focus(player)->selectedObject();
    return o ? o->name : "<none>";
  }
  void Keyboard(const char* key) { Press(Device(0), key); }
  void Gamepad(const char* button) { Press(Device(1), button); }
};

// Fault guarded: a pause that only the pointer could answer, nothing selected for
// keys and gamepads, so a keyboard or gamepad player could neither move nor press.
TEST_F(PauseFocusTest, EachPlayerMovesAndPressesOnThePause) {
  Gamepad("start");
  ASSERT_EQ(gm_->currentMenuDisplaying, kPause);
  EXPECT_EQ(Selected(0), "ResumeButton");
  EXPECT_EQ(Selected(1), "ResumeButton");

  Keyboard("downArrow");
  Keyboard("downArrow");
  EXPECT_EQ(Selected(0), "ExitButton");
  EXPECT_EQ(Selected(1), "ResumeButton") << "each player's focus is its own";
  Keyboard("upArrow");
  EXPECT_EQ(Selected(0), "OptionsButton");

  // The gamepad player opens the options, comes back, and the pause has its focus again.
  Gamepad("dpad/down");
  EXPECT_EQ(Selected(1), "OptionsButton");
  Gamepad("buttonSouth");
  ASSERT_EQ(gm_->currentMenuDisplaying, kOptions);
  EXPECT_EQ(Focus(1)->selectedObject(), gm_->Button_General.get());
  Gamepad("buttonEast");
  ASSERT_EQ(gm_->currentMenuDisplaying, kPause);
  EXPECT_EQ(Selected(0), "ResumeButton");
  EXPECT_EQ(Selected(1), "ResumeButton");

  Keyboard("enter");
  EXPECT_EQ(gm_->currentMenuDisplaying, kGameplay);
  EXPECT_EQ(engine_.timeScale(), 1.0f);
  EXPECT_FALSE(gm_->PauseGamePanel->activeSelf());
  for (size_t player : {0u, 1u}) {
    EXPECT_EQ(Focus(player)->selectedObject(), nullptr) << "play has no selected widget";
    EXPECT_EQ(Focus(player)->root.get(), nullptr) << "the focus is given back to play";
  }
}

// The exit is a press away too: down twice and submit leave for the main menu.
TEST_F(PauseFocusTest, TheExitIsReachedWithTheGamepad) {
  gm_->PressPauseGame();
  runner_.Frames(1);
  Gamepad("dpad/down");
  Gamepad("dpad/down");
  EXPECT_EQ(Selected(1), "ExitButton");
  Gamepad("buttonSouth");
  runner_.Advance(0.2);
  EXPECT_EQ(gm_->currentMenuDisplaying, kMainMenu);
  EXPECT_TRUE(gm_->mapManager->playerObjects.empty());
}

}  // namespace
}  // namespace horde
