// Fault guarded: a headless run with a seed must give the same state every time,
// so a replayed input script reproduces a bug exactly.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "scenes/DemoScene.h"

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

}  // namespace
}  // namespace horde
