// The headless runner's clock.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"

namespace horde {
namespace {

// Fault guarded: a length of 1e18 s or infinity overflowed the frame count, which
// then ran no frame or any number; such a length must be refused, nothing run.
TEST(HeadlessRunnerTest, AdvanceRefusesLengthsPastItsFrameCount) {
  struct Case {
    double seconds;
    double ran;  // seconds of game time after the call
    bool refused;
  };
  const Case cases[] = {
      {0.5, 0.5, false},
      {0, 0, false},
      {-3, 0, false},
      {1e18, 0, true},
      {1e20, 0, true},
      {std::numeric_limits<double>::infinity(), 0, true},
      {std::numeric_limits<double>::quiet_NaN(), 0, true},
  };
  for (const Case& c : cases) {
    InputSystem input;
    HeadlessInput devices(input);
    for (int how = 0; how < 2; ++how) {
      Engine engine;
      HeadlessRunner runner(engine);
      log::Capture capture;
      if (how == 0) runner.Advance(c.seconds);
      else devices.Advance(engine, c.seconds);
      EXPECT_NEAR(engine.gameTime(), c.ran, 1e-9) << c.seconds << " way " << how;
      EXPECT_EQ(capture.Contains(LogLevel::Error, "nothing ran"), c.refused) << c.seconds << " way " << how;
    }
  }
}

}  // namespace
}  // namespace horde
