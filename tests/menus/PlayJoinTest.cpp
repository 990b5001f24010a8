// The main menu's Play with a gamepad already plugged in: whoever presses Play is the
// first player, on the device it pressed with, and the gamepad still joins the lobby
// afterwards by its own press.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/PlayerInput.h"
#include "tests/support/MenuDeviceTest.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

using namespace menu_state;

enum class Hand { Keyboard, Mouse, Touch, Pad };

struct PlayCase {
  const char* name;
  Hand plays;             // the hand on Play
  DeviceKind firstPaired; // the first player's first device
  Hand joins;             // the hand that joins next, with its join press
  std::vector<std::string> types;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class PlayJoinTest : public MenuDeviceTest, public ::testing::WithParamInterface<PlayCase> {
 public:
  void Press(Hand hand, bool join) {
    Object* play = gm->Buttons_MainMenu->GetChild(1);
    switch (hand) {
      case Hand::Keyboard: Key("enter"); break;
      case Hand::Mouse: Click(play); break;
      case Hand::Touch:
        // A tap joins; on the menu it presses Play.
        if (join) Touch(Vec2{300, 300});
        else Touch(play);
        break;
      case Hand::Pad: Pad(join ? "start" : "buttonSouth"); break;
    }
    Run(0.2);
  }
  PlayerInput* InputOf(size_t n) const {
    const auto& players = gm->mapManager->playerObjects;
    return n < players.size() && players[n] ? players[n]->GetComponent<PlayerInput>() : nullptr;
  }

  TempProfileFolder profile{"play-join"};
};

TEST_P(PlayJoinTest, ThePresserPlaysFirstAndTheGamepadStillJoins) {
  const PlayCase& c = GetParam();
  Launch();
  ASSERT_EQ(gm->currentMenuDisplaying, kMainMenu);
  // Plugged in while the main menu shows.
  pad = devices.AddGamepad("Late Pad");
  Run(0.5);
  Press(c.plays, false);
  ASSERT_EQ(gm->currentMenuDisplaying, kChooseCharacter);
  ASSERT_EQ(gm->mapManager->playerObjects.size(), 1u);
  ASSERT_FALSE(InputOf(0)->devices().empty());
  EXPECT_EQ(InputOf(0)->devices().front()->kind(), c.firstPaired);
  Press(c.joins, true);
  EXPECT_EQ(gm->mapManager->playerInputTypes, c.types);
  if (c.joins == Hand::Pad && InputOf(1)) {
    EXPECT_EQ(InputOf(1)->devices().front(), pad);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, PlayJoinTest,
    ::testing::Values(
        PlayCase{"KeyboardPlays", Hand::Keyboard, DeviceKind::Keyboard, Hand::Pad, {"Keyboard", "Gamepad"}},
        PlayCase{"MousePlays", Hand::Mouse, DeviceKind::Keyboard, Hand::Pad, {"Keyboard", "Gamepad"}},
        PlayCase{"TouchPlays", Hand::Touch, DeviceKind::Touchscreen, Hand::Pad, {"Other", "Gamepad"}},
        PlayCase{"GamepadPlays", Hand::Pad, DeviceKind::Gamepad, Hand::Keyboard, {"Gamepad", "Keyboard"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horde
