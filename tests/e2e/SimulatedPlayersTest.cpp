// Whole runs played by the simulated players (`horde --headless --bots`), and what
// they leave in the profile for the next launch.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/UiText.h"
#include "scenes/GameScenes.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

std::string SummaryOf(const std::string& output) {
  const size_t at = output.find("summary: ");
  return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

// The whole number after "name=" in the summary line, -1 without it.
long Field(const std::string& summary, const std::string& name) {
  const size_t at = summary.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::stol(summary.substr(at + name.size() + 2));
}

// Fault guarded: a lost run whose gems are not paid, or paid twice, or a run the
// simulated players cannot finish (a panel they cannot answer stands it still).
// Four players lose a run on map 1; the next launch on the same profile shows the
// gems the summary says were paid, once.
TEST(SimulatedPlayers, LostRunPaysItsGemsOnceForTheNextLaunch) {
  TempProfileFolder profile{"bots-lose"};
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r =
      RunProcess(ShellQuoted(horde) + " --headless --bots --seed 3 --seconds 3000 --map 1 --players " +
                 "sheep:keyboard,wolf:gamepad,rabbit:gamepad,duck:gamepad --profile-dir " +
                 ShellQuoted(profile.path().string()));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string summary = SummaryOf(r.output);
  ASSERT_NE(summary.find(" end=lost "), std::string::npos) << summary;
  const long reached = Field(summary, "reached");
  EXPECT_GE(reached, 5) << summary;
  EXPECT_EQ(Field(summary, "rewards"), 50 * (reached / 5)) << summary;
  EXPECT_GE(Field(summary, "cards"), reached - 1) << "a card at each level-up: " << summary;
  EXPECT_EQ(summary.find(" players=0 "), summary.find(" players=")) << "back at the main menu: " << summary;

  Engine engine;
  HeadlessBackend backend(engine);
  RegisterGameScenes(engine);
  engine.LoadScene("gameplay");
  engine.Advance(0.5);
  GameManager* gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  EXPECT_EQ(gm->totalGems, Field(summary, "rewards"));
  EXPECT_TRUE(gm->Show_Gems->activeInHierarchy());
  if (const Text* shown = gm->Show_Gems->GetComponent<Text>()) {
    EXPECT_EQ(shown->text(), std::to_string(gm->totalGems));
  }
}

}  // namespace
}  // namespace horde
