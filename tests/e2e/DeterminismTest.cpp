// Fault guarded: a headless run with a seed must give the same state every time,
// so a replayed input script reproduces a bug exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TempFolder.h"

namespace horde {
namespace {

uint64_t RunDemo(uint64_t seed) {
  Engine engine({.seed = seed});
  demo::DemoConfig cfg;
  cfg.walkers = 60;
  cfg.props = 200;
  cfg.orbs = 100;
  cfg.bullets = 40;
  demo::RegisterDemoScene(engine, cfg);
  engine.LoadScene("demo");
  HeadlessRunner runner(engine);
  runner.Advance(3.0);
  EXPECT_GT(demo::Stats().orbTouches + demo::Stats().bulletHits, 0) << "the scene must exercise contacts";
  return runner.StateHash();
}

TEST(Determinism, SameSeedSameStateOtherSeedOtherState) {
  uint64_t a = RunDemo(11);
  uint64_t b = RunDemo(11);
  uint64_t c = RunDemo(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// The summary line of a separate headless process: a development run on map 1 with
// a keyboard player walking from a script, in its own fresh profile folder.
std::string RunProcessSummary(const TempFolder& folder, const std::string& profile, uint64_t seed) {
  const std::string horde = std::string(HORDE_BINARY_DIR) + "/app/horde";
  const ProcessResult r = RunProcess(
      ShellQuoted(horde) + " --headless --seconds 4 --players sheep:keyboard --map 1 --seed " + std::to_string(seed) +
      " --script " + ShellQuoted((folder / "walk.txt").string()) + " --profile-dir " +
      ShellQuoted((folder / profile).string()));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const size_t at = r.output.find("summary: ");
  return at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at);
}

// Fault guarded: the in-process comparison shares one process's state; a replay is a
// new process, which must reach the same state from the same seed and script.
TEST(Determinism, SeparateProcessesWithOneSeedAndScriptAgree) {
  TempFolder folder{"determinism"};
  std::ofstream(folder / "walk.txt") << "0 1 device keyboard\n0.5 1 key down w\n0.5 1 key down d\n"
                                        "2 1 key up w\n2.5 1 key up d\n";
  const std::string first = RunProcessSummary(folder, "a", 7);
  ASSERT_NE(first.find("hash="), std::string::npos) << first;
  EXPECT_NE(first.find("players=1"), std::string::npos) << first;
  EXPECT_EQ(RunProcessSummary(folder, "b", 7), first);
  EXPECT_NE(RunProcessSummary(folder, "c", 8), first);
}

}  // namespace
}  // namespace horde
