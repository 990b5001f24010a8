// A development run on the headless backend, played through device events: the
// players join on the devices the list names, the run starts, and the test presses
// keys and buttons frame by frame.
//
//   class PauseFocusTest : public DevRunTest {
//    protected:
//     PauseFocusTest() : DevRunTest("pause-focus", "sheep:keyboard,wolf:gamepad") {}
//   };
#pragma once

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "scenes/DevStart.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {

class DevRunTest : public ::testing::Test {
 protected:
  DevRunTest(const char* profile, const char* players) : profile_(profile), players_(players) {}

  void SetUp() override {
    RegisterGameScenes(engine_);
    engine_.LoadScene("gameplay");
    runner_.Frames(1);
    ASSERT_TRUE(StartDevelopmentRun(engine_, players_, 1));
    runner_.Advance(kDevRunStartSeconds + 0.3);
    gm_ = engine_.FindWithTag("manager")->GetComponent<GameManager>();
    map_ = gm_->mapManager.get();
    ASSERT_EQ(gm_->currentMenuDisplaying, menu_state::kGameplay);
  }

  // One press of a key or button, down for a frame, then two frames for its answer.
  void Press(InputDevice* device, const char* control) {
    devices_.PressButton(device, control);
    runner_.Frames(1);
    devices_.ReleaseButton(device, control);
    runner_.Frames(2);
  }

  TempProfileFolder profile_;  // before the engine, which writes the profile as it closes
  const char* players_;
  Engine engine_{{.seed = 4}};
  InputSystem input_;
  HeadlessBackend backend_{engine_};
  HeadlessInput devices_{input_};
  HeadlessRunner runner_{engine_};
  GameManager* gm_ = nullptr;
  MapManager* map_ = nullptr;
};

}  // namespace horde
