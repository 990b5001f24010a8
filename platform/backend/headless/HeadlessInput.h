// Headless input: makes devices and injects their events into an InputSystem
// (keys, buttons, sticks, triggers, mouse moves and clicks, touches), runs frames
// in the right order (input first, then the engine), and plays input scripts.
//
// Input script (the --script option): a text file, one timed device event a line.
// '#' starts a comment; blank lines are skipped. Each line:
//
//   <seconds> <player> <verb> <arguments...>
//
//   seconds  when the event happens, on the input clock (real time from the start)
//   player   the player number, from 1, whose devices the event goes to
//
//   device <keyboard|mouse|gamepad|touchscreen|joystick> [name]  plug a device in for the player
//   unplug <kind>                                 unplug the player's device of that kind
//   key <down|up> <key>                            keyboard: "w", "upArrow", "enter", "1" ...
//   button <down|up> <control>                     gamepad, joystick or mouse button ("buttonSouth",
//                                                  "dpad/up", "trigger", "leftButton")
//   axis <control> <value>                         a trigger, 0..1 ("rightTrigger")
//   stick <control> <x> <y>                        a stick, -1..1 ("leftStick", "stick")
//   pointer <x> <y>                                mouse position in screen pixels (delta follows)
//   scroll <x> <y>                                 mouse wheel
//   touch <began|moved|ended|cancelled> <finger> <x> <y>   finger: a whole number from 0
//
// Example: a keyboard player walks up-right for a second, a gamepad player presses south.
//
//   0    1 device keyboard
//   0    2 device gamepad
//   0.5  1 key down w
//   0.5  1 key down d
//   1.5  1 key up w
//   1.5  1 key up d
//   2    2 button down buttonSouth
//   2.1  2 button up buttonSouth
//
// Lines need not be in time order (they are sorted, keeping file order for equal
// times). Player and finger numbers are whole numbers within int; seconds and the
// other values are finite reals. Parse logs each malformed line with its number and
// leaves it out; the executable refuses a script with any such line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

namespace horde {

class HeadlessInput {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;
  // The most frames one Advance runs (at 60 a second, some 580 years).
  static constexpr int64_t kMaxAdvanceFrames = int64_t{1} << 40;

  explicit HeadlessInput(InputSystem& input) : input_(input) {}
  InputSystem& system() { return input_; }

  // --- devices (connected at once) ---------------------------------------------------
  InputDevice* AddKeyboard(std::string name = {}) { return input_.AddDevice(DeviceKind::Keyboard, std::move(name)); }
  InputDevice* AddMouse(std::string name = {}) { return input_.AddDevice(DeviceKind::Mouse, std::move(name)); }
  InputDevice* AddGamepad(std::string name = {}) { return input_.AddDevice(DeviceKind::Gamepad, std::move(name)); }
  InputDevice* AddTouchscreen(std::string name = {}) { return input_.AddDevice(DeviceKind::Touchscreen, std::move(name)); }
  InputDevice* AddJoystick(std::string name = {}) { return input_.AddDevice(DeviceKind::Joystick, std::move(name)); }
  // Unplugged at the next Update.
  void Unplug(InputDevice* device);

  // --- events (applied at the next Update). A null device or unknown control logs a
  // warning and does nothing. ---------------------------------------------------------
  void PressKey(InputDevice* keyboard, std::string_view key) { Set(keyboard, key, 1); }
  void ReleaseKey(InputDevice* keyboard, std::string_view key) { Set(keyboard, key, 0); }
  void PressButton(InputDevice* device, std::string_view control) { Set(device, control, 1); }
  void ReleaseButton(InputDevice* device, std::string_view control) { Set(device, control, 0); }
  // A trigger or other analog button, 0..1.
  void SetAxis(InputDevice* device, std::string_view control, float value) { Set(device, control, value); }
  // A stick, each axis -1..1 (read through the stick dead zone).
  void SetStick(InputDevice* device, std::string_view control, Vec2 value);
  // Moves the mouse to position (screen pixels); the delta is the move from the last one.
  void MoveMouse(InputDevice* mouse, Vec2 position);
  void Scroll(InputDevice* mouse, Vec2 amount);
  void MouseButton(InputDevice* mouse, std::string_view button, bool down) { Set(mouse, button, down ? 1.0f : 0.0f); }
  void TouchBegin(InputDevice* screen, int finger, Vec2 position) { Finger(screen, finger, TouchPhase::Began, position); }
  void TouchMove(InputDevice* screen, int finger, Vec2 position) { Finger(screen, finger, TouchPhase::Moved, position); }
  void TouchEnd(InputDevice* screen, int finger, Vec2 position) { Finger(screen, finger, TouchPhase::Ended, position); }
  void TouchCancel(InputDevice* screen, int finger, Vec2 position) { Finger(screen, finger, TouchPhase::Cancelled, position); }

  // --- frames ------------------------------------------------------------------------
  // One frame: the input step, then the engine's frame, of the same seconds.
  void Frame(Engine& engine, double seconds = kDefaultFrame);
  void Frames(Engine& engine, int count, double seconds = kDefaultFrame);
  // Whole frames until seconds have passed; seconds that are not a number, infinite
  // or above kMaxAdvanceFrames frames log an error and run nothing.
  void Advance(Engine& engine, double seconds, double frameSeconds = kDefaultFrame);

 private:
  void Set(InputDevice* device, std::string_view control, float value);
  void Finger(InputDevice* screen, int finger, TouchPhase phase, Vec2 position);
  std::vector<std::pair<int, Vec2>> mousePositions_;  // last position per mouse id, for deltas
  InputSystem& input_;
};

// A parsed input script (format in the file comment), fed frame by frame.
class InputScript {
 public:
  // Parses the text; false when some line was malformed (each is logged with its
  // number and left out).
  bool Parse(std::string_view text, std::string_view sourceName = "input script");
  // Reads and parses a file; false (error logged) when it cannot be read.
  bool LoadFile(const std::filesystem::path& path);

  // Injects every event due by now (input clock seconds) that was not fed yet.
  void Feed(HeadlessInput& input, double now);
  // Feed, then one frame of input and engine.
  void Frame(HeadlessInput& input, Engine& engine, double seconds = HeadlessInput::kDefaultFrame);
  bool finished() const { return next_ >= events_.size(); }
  size_t eventCount() const { return events_.size(); }
  // Player numbers that the script plugs devices in for, ascending.
  std::vector<int> players() const;
  // The player's connected devices made by the script, in plug-in order.
  std::vector<InputDevice*> DevicesOf(int player) const;

 private:
  struct Event {
    double time = 0;
    int player = 0;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::vector<float> numbers;  // the real arguments, parsed up front
    int whole = 0;               // the whole-number argument (a touch's finger)
  };
  InputDevice* DeviceFor(int player, DeviceKind kind) const;
  InputDevice* DeviceWith(int player, std::string_view control) const;
  void Apply(HeadlessInput& input, const Event& e);

  std::string source_;
  std::vector<Event> events_;
  size_t next_ = 0;
  std::vector<std::pair<int, Handle<InputDevice>>> devices_;
};

}  // namespace horde
