// Binding paths: which controls of which device kinds a path names.
//
//   "<Keyboard>/w"                  one control of one layout
//   "<Gamepad>/leftStick/up"        a part of a 2D control (up, down, left, right, x, y)
//   "<Touchscreen>/touch*/position" '*' matches any run of characters within a segment
//   "<Joystick>/{Hatswitch}"        a control by its usage
//   "*/{Submit}"                    any layout
//   "<Pointer>/position"            the mouse and the touchscreen's primary touch
//
// Layout and control names are case-insensitive. A layout this engine has no
// devices for ("<XRController>", "<Pen>") names nothing; that is not an error.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"

namespace horde {

enum class ControlPart : uint8_t { Whole, Up, Down, Left, Right, X, Y };

struct ControlMatch {
  int control = -1;
  ControlPart part = ControlPart::Whole;
};

struct ResolvedPath {
  std::array<std::vector<ControlMatch>, kDeviceKindCount> byKind;
  bool Empty() const;
};

// Every control the path names, per device kind. A malformed path names nothing.
ResolvedPath ResolvePath(std::string_view path);

// Whether a device requirement ("<Keyboard>", "<Pointer>", "*") accepts the kind.
bool LayoutAccepts(std::string_view requirement, DeviceKind kind);

// The value of a matched control: a part of a 2D control reads as a button
// (up: max(0, y), ...) or an axis (x, y). is2D tells whether the result is 2D.
Vec2 ReadMatch(const InputDevice& device, ControlMatch match, bool& is2D);

}  // namespace horde
