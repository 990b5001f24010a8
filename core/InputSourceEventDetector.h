// Notices which kind of device the players used last and shows the matching key
// hints: a keyboard event shows KeyboardInfo and hides GamepadInfo, a gamepad
// event the other way round; other devices (mouse, touchscreen, joystick) only
// change lastUsedDevice. Listens to the raw input events while switched on.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/input/InputSystem.h"

namespace horde {

class InputSourceEventDetector : public Component {
 public:
  ~InputSourceEventDetector() override;

  // "Keyboard", "Gamepad" or the kind name of the other device used last.
  std::string lastUsedDevice;
  Handle<Object> GamepadInfo;   // scene data
  Handle<Object> KeyboardInfo;  // scene data

  void Enabled() override;
  void Disabled() override;

  // One raw input event (what the subscription calls).
  void OnInputEvent(const InputEvent& e);

 private:
  void Unsubscribe();
  InputSystem* system_ = nullptr;
  std::weak_ptr<void> systemLife_;
  InputNotice<const InputEvent&>::Id notice_ = 0;
};

}  // namespace horde
