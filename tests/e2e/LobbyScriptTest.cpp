// Fault guarded: a run that players cannot reach without command-line options. The
// game from its start-up screen with two gamepads plugged in from the start: the main
// menu's Play brings in the keyboard player who pressed it, the gamepads join on their
// own (A, Start), each picks an animal with its own controls, the first chooses the
// map, and the run starts with all three alive.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/RunProcess.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {

TEST(LobbyScript, ThreePlayersJoinPickAndStartARun) {
  TempFolder folder{"lobby-script"};
  // The start-up screen hands over at 11.7 s; the main menu is open from then on.
  std::ofstream(folder / "lobby.txt") << R"(# devices
0    1 device keyboard
0    1 device mouse
0    2 device gamepad
0    3 device gamepad
# Play with Enter, then A and Start on two free gamepads
13.0 1 key down enter
13.1 1 key up enter
13.5 2 button down buttonSouth
13.6 2 button up buttonSouth
14.0 3 button down start
14.1 3 button up start
# picks: the wolf twice, the rabbit one step to the right
15.0 1 key down enter
15.1 1 key up enter
15.0 2 button down buttonSouth
15.1 2 button up buttonSouth
15.0 3 button down dpad/right
15.1 3 button up dpad/right
15.5 3 button down buttonSouth
15.6 3 button up buttonSouth
# the first player: Next, map 1, Ready
16.0 1 key down enter
16.1 1 key up enter
16.5 1 key down enter
16.6 1 key up enter
17.0 1 key down enter
17.1 1 key up enter
)";
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r = RunProcess(ShellQuoted(horde) + " --headless --seconds 22 --seed 3 --script " +
                                     ShellQuoted((folder / "lobby.txt").string()) + " --profile-dir " +
                                     ShellQuoted((folder / "profile").string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t at = r.output.find("summary: ");
  ASSERT_NE(at, std::string::npos) << r.output;
  const std::string summary = r.output.substr(at, r.output.find('\n', at) - at);
  EXPECT_NE(summary.find("scene=gameplay"), std::string::npos) << summary;
  EXPECT_NE(summary.find("players=3 alive=3"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("zombies=0 "), std::string::npos) << "the run's starting zombies: " << summary;
}

}  // namespace
}  // namespace horde
