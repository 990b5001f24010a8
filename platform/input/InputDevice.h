// Input devices: keyboard, mouse, gamepad, touchscreen and joystick, each with a
// fixed list of named controls (its layout) and their current state. Devices are
// owned by the InputSystem; hold them through Handle<InputDevice>, which reads as
// none once the device is unplugged.
//
// Control names are the ones binding paths use: "<Keyboard>/w", "<Gamepad>/leftStick",
// "<Mouse>/position", "<Touchscreen>/touch3/position". A 2D control also answers to
// its parts "up", "down", "left", "right", "x" and "y" ("<Gamepad>/leftStick/up").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

enum class DeviceKind : uint8_t { Keyboard, Mouse, Gamepad, Touchscreen, Joystick };
constexpr int kDeviceKindCount = 5;

// "Keyboard", "Mouse", "Gamepad", "Touchscreen", "Joystick".
std::string_view DeviceKindName(DeviceKind kind);
// The kind of a layout name (case-insensitive), or none for another name.
std::optional<DeviceKind> DeviceKindFromName(std::string_view name);

enum class ControlType : uint8_t {
  Button,   // 0..1, pressed from the press point on (keys, buttons, triggers)
  Stick,    // 2D, each axis -1..1, read through a radial dead zone
  Vector2,  // 2D in screen pixels (positions, deltas, scroll)
  Dpad,     // 2D made of four button controls (parts: up, down, left, right)
};

struct ControlDef {
  std::string name;
  ControlType type = ControlType::Button;
  // Deltas, scroll and taps add up within a frame and go back to zero at the next.
  bool perFrame = false;
  int parts[4] = {-1, -1, -1, -1};  // Dpad: indices of its up, down, left, right buttons
  int whole = -1;                   // a d-pad's button: the index of its d-pad
};

// The controls of a device kind in their fixed order (events name controls by index).
const std::vector<ControlDef>& ControlLayout(DeviceKind kind);
// Index of the control of that name (case-insensitive) in the kind's layout, or -1.
int FindControlIndex(DeviceKind kind, std::string_view name);

// Dead zone of stick controls: lengths below the minimum read 0, above the maximum 1.
constexpr float kStickDeadzoneMin = 0.125f;
constexpr float kStickDeadzoneMax = 0.925f;
constexpr int kMaxTouches = 10;  // touch slots of a touchscreen ("touch0" .. "touch9")

enum class TouchPhase : uint8_t { None, Began, Moved, Stationary, Ended, Cancelled };

// One finger on a touchscreen. Positions in screen pixels.
struct Touch {
  int deviceId = 0;
  int fingerId = -1;
  int slot = -1;  // which "touchN" controls it drives
  TouchPhase phase = TouchPhase::None;
  Vec2 position, delta, startPosition;  // delta: movement this frame
  double startTime = 0;                 // input clock, seconds
  bool isPrimary = false;
  bool tapped = false;  // ended this frame as a tap
};

class InputDevice : public detail::HandleTarget {
 public:
  int id() const { return id_; }
  DeviceKind kind() const { return kind_; }
  std::string_view kindName() const { return DeviceKindName(kind_); }
  // Display name ("Keyboard", or the controller's product name).
  const std::string& name() const { return name_; }

  // The control's value: sticks through their dead zone, d-pads from their parts
  // (diagonals normalized), buttons in x. Unknown names and indices read zero.
  Vec2 ReadVec2(int control) const;
  Vec2 ReadVec2(std::string_view control) const { return ReadVec2(FindControlIndex(kind_, control)); }
  // Buttons: their value; 2D controls: their length.
  float ReadFloat(int control) const;
  float ReadFloat(std::string_view control) const { return ReadFloat(FindControlIndex(kind_, control)); }
  // Whether a button control is at or past the default press point.
  bool IsPressed(std::string_view control) const;
  // Stored (unprocessed) values, one per control of the layout.
  const std::vector<Vec2>& values() const { return values_; }
  // Input clock time of the last event that changed this device.
  double lastUpdateTime() const { return lastUpdate_; }
  // Touch slots (touchscreens only; others read all None).
  const std::array<Touch, kMaxTouches>& touchSlots() const { return touches_; }

  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

 private:
  friend class InputSystem;
  InputDevice(int id, DeviceKind kind, std::string name);

  int id_;
  DeviceKind kind_;
  std::string name_;
  // The stored value changed: what the control (and the d-pad it is part of) reads is
  // worked out again, so the many bindings that read a stick each frame find it ready.
  void ValueChanged(int control);
  Vec2 Processed(const ControlDef& def, Vec2 stored) const;

  std::vector<Vec2> values_;
  std::vector<Vec2> read_;  // what ReadVec2 returns, per control
  std::array<Touch, kMaxTouches> touches_{};
  int primarySlot_ = -1;
  double lastUpdate_ = 0;
};

}  // namespace horde
