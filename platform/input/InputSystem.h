// The input system: the connected devices, the queue of device events that the
// backend (or a test) fills, and the frame step that applies them and drives the
// enabled actions. Backend-neutral: the SDL backend turns SDL events into
// QueueEvent calls, the headless backend (HeadlessInput) makes them up.
//
// Ownership: whoever runs an Engine makes one InputSystem beside it (the app, the
// headless runner, each test). The newest one alive is current, the way engines
// are; with none made, Current() is a process-wide instance, so components that
// make action maps still work in tests that never think about input.
//
// Frame order: the backend calls Update(realSeconds) once a frame, just BEFORE
// Engine::Frame with the same seconds. Update applies the queued events in
// order and raises every action notification, so what a frame's components read
// (ReadValue, WasPressedThisFrame) is this frame's input. Callbacks therefore run
// outside Engine::Frame, as they would on any engine that polls input first.
// Input time is real time (holds and taps run while the game is paused).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"
#include "platform/input/InputNotice.h"

namespace horde {

class InputActionMap;

enum class InputEventType : uint8_t {
  State,          // a full state of the device: controls not listed go back to zero
  DeltaState,     // a partial state: only the listed controls change
  DeviceRemoved,  // the device was unplugged
};

// One control's new value; buttons and axes use x. Per-frame controls (deltas,
// scroll) add the value to what the frame already had.
struct ControlChange {
  int control = -1;
  Vec2 value;
};

struct TouchInput {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::None;
  Vec2 position;  // screen pixels
};

// What the raw event listener sees, before the event is applied to the device.
struct InputEvent {
  InputEventType type = InputEventType::DeltaState;
  int deviceId = 0;
  DeviceKind deviceKind = DeviceKind::Keyboard;  // filled in when the event is processed
  double time = 0;                               // input clock
  std::span<const ControlChange> changes;
  bool hasTouch = false;
  TouchInput touch;
  // A full or a partial state change of a device (not a removal).
  bool IsStateEvent() const { return type == InputEventType::State || type == InputEventType::DeltaState; }
  bool IsFullState() const { return type == InputEventType::State; }
  bool IsPartialState() const { return type == InputEventType::DeltaState; }
};

enum class DeviceChange : uint8_t { Added, Removed };

class InputSystem {
 public:
  static constexpr float kDefaultPressPoint = 0.5f;   // buttons count as pressed from here
  static constexpr float kReleaseFraction = 0.75f;    // ... and released below this share of it
  static constexpr float kDefaultHoldTime = 0.4f;     // seconds, the Hold interaction
  static constexpr float kTapTime = 0.2f;             // seconds a touch may last to be a tap
  static constexpr float kTapRadius = 5.0f;           // pixels a tap may move

  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The newest InputSystem alive, else the process-wide one.
  static InputSystem& Current();

  // --- devices -------------------------------------------------------------------
  // Connects a new device (at once, not queued) and raises onDeviceChange(Added).
  // An empty name takes the kind's name.
  InputDevice* AddDevice(DeviceKind kind, std::string name = {});
  // Unplugs the device at the next Update, in order with the queued events: its
  // controls go back to zero (actions in progress are cancelled), then it leaves the
  // list and onDeviceChange(Removed) is raised. Unknown ids are ignored.
  void RemoveDevice(int deviceId);
  // The connected device with that id, or null.
  InputDevice* FindDevice(int deviceId) const;
  // Connected devices in the order they were added.
  const std::vector<InputDevice*>& devices() const { return devices_; }
  // Changes whenever a device is connected or unplugged, and differs between input
  // systems: a list worked out from devices() holds while it stays the same.
  uint64_t deviceEpoch() const { return deviceEpoch_; }
  // The kind's device used last (else added last), or null when none is connected.
  InputDevice* current(DeviceKind kind) const;
  // The mouse or touchscreen used last, or null.
  InputDevice* currentPointer() const;

  // --- events --------------------------------------------------------------------
  // Queues an event for the next Update. changes are copied. Events for unknown
  // devices are dropped when processed, with a warning.
  void QueueEvent(InputEventType type, int deviceId, std::span<const ControlChange> changes = {});
  // Queues a partial state event of one control by name; an unknown control name
  // logs a warning and queues nothing.
  void QueueControl(int deviceId, std::string_view control, Vec2 value);
  void QueueControl(int deviceId, std::string_view control, float value) { QueueControl(deviceId, control, Vec2{value, 0}); }
  // Queues a finger event on a touchscreen (began, moved, stationary, ended, cancelled).
  void QueueTouch(int deviceId, int fingerId, TouchPhase phase, Vec2 position);

  // Runs the input step of one frame of realSeconds (see the file comment).
  void Update(float realSeconds);
  // Seconds on the input clock (the sum of Update's realSeconds).
  double time() const { return time_; }
  // Number of Updates so far; "this frame" of WasPressedThisFrame is the last one.
  uint64_t updateCount() const { return updateCount_; }

  // Touches of every touchscreen that are down, or ended or were cancelled during
  // the last Update, in finger order of their start.
  const std::vector<Touch>& activeTouches() const { return activeTouches_; }

  // --- notices ---------------------------------------------------------------------
  // Every queued event, before it changes the device (listeners may read the old state).
  InputNotice<const InputEvent&> onEvent;
  InputNotice<InputDevice&, DeviceChange> onDeviceChange;

  // A token that expires with this system, for subscribers that may outlive it.
  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  friend class InputActionMap;
  struct Queued {
    InputEventType type;
    int deviceId;
    size_t first, count;  // into the changes buffer
    bool hasTouch;
    TouchInput touch;
  };
  void AddMap(InputActionMap* map);
  void RemoveMap(InputActionMap* map);
  void ProcessEvent(const Queued& q, std::span<const ControlChange> changes);
  void ApplyTouch(InputDevice& d, const TouchInput& t);
  void SetControl(InputDevice& d, int control, Vec2 value, bool add = false);
  void ResetPerFrame(InputDevice& d);
  void DriveActions(InputDevice& d);
  void Unplug(InputDevice& d);
  void RebuildTouches();

  std::vector<std::unique_ptr<InputDevice>> owned_;
  std::vector<InputDevice*> devices_;
  uint64_t deviceEpoch_ = 0;
  InputDevice* current_[kDeviceKindCount] = {};
  InputDevice* currentPointer_ = nullptr;
  int nextDeviceId_ = 1;
  std::vector<Queued> queue_, processing_;
  std::vector<ControlChange> changes_, processingChanges_;
  std::vector<int> changed_;  // controls changed by the event being applied
  std::vector<InputActionMap*> maps_;  // maps with an enabled action; null holes while updating
  bool updating_ = false;
  double time_ = 0;
  uint64_t updateCount_ = 0;
  std::vector<Touch> activeTouches_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  InputSystem* previous_ = nullptr;
};

}  // namespace horde
