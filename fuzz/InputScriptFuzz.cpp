// The headless input script (--script): the input is a script file. It is parsed
// and played to its end into the input system under the game's own action map,
// frame by frame for its first seconds and then all at once, and the devices it
// plugged in are unplugged again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"

namespace {

using namespace horde;

constexpr int kFrames = 60;
constexpr double kFrameSeconds = 0.05;

struct Rig {
  InputSystem input;
  HeadlessInput headless{input};
  std::unique_ptr<InputActionAsset> actions = InputActionAsset::Load("input_actions");
  Rig() {
    if (!actions) fuzz::Fail("the game's action map did not load");
    actions->Enable();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig* rig = new Rig;  // kept: the action map stays on from input to input
  fuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  InputScript script;
  script.Parse(text, "fuzz");
  const double start = rig->input.time();
  for (int i = 0; i < kFrames && !script.finished(); ++i) {
    script.Feed(rig->headless, rig->input.time() - start + kFrameSeconds);
    rig->input.Update(static_cast<float>(kFrameSeconds));
  }
  script.Feed(rig->headless, 1e300);
  rig->input.Update(static_cast<float>(kFrameSeconds));
  fuzz::Check(script.finished(), "events were left after the end of time");
  for (int player : script.players())
    for (InputDevice* device : script.DevicesOf(player)) rig->input.RemoveDevice(device->id());
  rig->input.Update(static_cast<float>(kFrameSeconds));
  fuzz::Check(rig->input.devices().empty(), "a device the script plugged in stayed");
  return 0;
}
