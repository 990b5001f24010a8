// Input actions: named actions grouped in action maps, bound to device controls
// by binding paths (InputPath.h), loaded from a JSON action map file in data/.
// Each action raises started, performed and cancelled notices and can be polled
// (ReadValue, IsPressed, WasPressedThisFrame). An asset is one loaded file; each
// player works on its own Clone, restricted to its devices and binding group.
//
// The JSON action map format:
//
//   { "name": "Player", "version": 1,
//     "maps": [ { "name": "Player", "id": "...",
//       "actions": [ { "name": "Move", "id": "...", "type": "value",   // value | button | passThrough
//                      "expectedControlType": "Vector2",              // Vector2/Stick/Dpad: a 2D action
//                      "initialStateCheck": true, "interactions": "" } ],
//       "bindings": [
//         { "id": "...", "action": "Move", "path": "<Gamepad>/leftStick", "groups": "Gamepad",
//           "interactions": "", "processors": "" },
//         { "id": "...", "action": "Move", "composite": "Dpad", "name": "WASD" },   // 2DVector or Dpad
//         { "id": "...", "action": "Move", "part": "up", "path": "<Keyboard>/w", "groups": "Keyboard&Mouse" },
//         ... ] } ],
//     "controlSchemes": [ { "name": "Gamepad", "bindingGroup": "Gamepad",
//                           "devices": [ { "path": "<Gamepad>", "optional": false } ] } ] }
//
// - "groups" lists binding groups (control schemes) separated by ';'.
// - A composite's parts ("up", "down", "left", "right"; several per direction) follow
//   it. Its value is (right - left, up - down); "mode" in "2DVector(mode=...)" is
//   DigitalNormalized (default: parts on/off at the press point, unit length on
//   diagonals), Digital (on/off, not normalized) or Analog (part values as they are).
// - "interactions": "Press", "Hold", "Hold,Press", with parameters in brackets:
//   "Hold(duration=0.6,pressPoint=0.7)". Defaults: press point 0.5, hold 0.4 s.
//   Action-level interactions apply to each of its bindings.
// - "processors" are not supported; a binding that has some loads with a warning.
//
// Phases, per action type:
// - value: started and performed at the first actuation, performed on each change,
//   cancelled when it goes back to zero (the strongest binding wins);
// - button: started at any actuation, performed at the press point, cancelled at zero;
// - passThrough: performed on every change of a bound control, zero included;
// - with interactions: Press performs at the press point and cancels on release;
//   Hold starts at the press point, performs once held for its duration, cancels on
//   release. Of several interactions the first to start drives the action; one that
//   performs takes it over and resets the others.
// Disabling an action in progress cancels it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDevice.h"
#include "platform/input/InputNotice.h"

namespace horde {

class InputSystem;
class InputAction;
class InputActionMap;
class InputActionAsset;
namespace detail {
struct AssetDef;
struct MapDef;
struct ActionDef;
struct SlotState;
struct EvalInput;
}  // namespace detail

enum class InputActionType : uint8_t { Value, Button, PassThrough };
enum class InputActionPhase : uint8_t { Disabled, Waiting, Started, Performed, Cancelled };

// One binding as the file gives it.
struct InputBinding {
  std::string id;
  std::string name;          // a composite's name or a part's direction
  std::string path;          // control path, or the composite kind ("2DVector(mode=Analog)")
  std::string interactions;
  std::string processors;
  std::string groups;        // ';' separated
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
  // Whether the groups list holds group (exact, case-sensitive).
  bool InGroup(std::string_view group) const;
};

struct InputControlScheme {
  struct Requirement {
    std::string path;  // "<Keyboard>"
    bool optional = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<Requirement> devices;
  // Whether one of the scheme's device requirements accepts the device's kind.
  bool SupportsDevice(const InputDevice& device) const;
};

// A control of a device: what fired an action.
struct InputControlRef {
  InputDevice* device = nullptr;
  int control = -1;
  explicit operator bool() const { return device && control >= 0; }
  // The control's name in its layout ("leftStick"), or empty.
  std::string_view name() const;
  // "/Gamepad/leftStick", or empty.
  std::string path() const;
};

// What a notice carries.
struct InputActionContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  InputControlRef control;      // the control whose change raised the notice
  Vec2 value;                   // 1D actions use x; zero on cancel
  double time = 0;              // input clock, seconds
  double startTime = 0;         // when the action (or its driving interaction) started
  std::string_view interaction; // "Press", "Hold", or empty for the action's own behaviour
  bool started() const { return phase == InputActionPhase::Started; }
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool cancelled() const { return phase == InputActionPhase::Cancelled; }
  InputDevice* device() const { return control.device; }
  // Vec2 or float (the x of a 1D value, the length of a 2D one read as float).
  template <class T>
  T ReadValue() const;
};

class InputAction {
 public:
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const;
  const std::string& id() const;
  InputActionType type() const;
  const std::string& expectedControlType() const;
  bool initialStateCheck() const;
  // True for Vector2/Stick/Dpad actions.
  bool is2D() const;
  InputActionMap& actionMap() const { return *map_; }

  bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  InputActionPhase phase() const { return phase_; }
  // Switches the action on (it listens from the next Update) or off (an action in
  // progress raises cancelled).
  void Enable();
  void Disable();

  // Vec2 or float: the current value while the action is in progress (pass-through:
  // the last value), zero otherwise.
  template <class T>
  T ReadValue() const;
  // Its strongest bound control at or past the press point (with release hysteresis).
  bool IsPressed() const { return pressed_; }
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  bool WasPerformedThisFrame() const;
  // The control that last drove the action.
  InputControlRef activeControl() const { return control_; }

  InputNotice<const InputActionContext&> started, performed, cancelled;

 private:
  friend class InputActionMap;
  friend class InputSystem;
  InputAction(InputActionMap& map, const detail::ActionDef& def);
  // Re-reads the action after a device change; false when the asset died in a callback.
  bool OnDeviceChanged(const detail::EvalInput& in);
  bool OnTimer(const detail::EvalInput& in);
  bool OnEnabledCheck(const detail::EvalInput& in);
  bool Relevant(DeviceKind kind, std::span<const int> changed) const;
  bool Evaluate(const detail::EvalInput& in, bool initial);
  bool EvaluatePassThrough(const detail::EvalInput& in, bool initial);
  bool EvaluateDefault(const detail::EvalInput& in);
  bool EvaluateInteractions(const detail::EvalInput& in);
  bool Fire(InputActionPhase phase, Vec2 value, InputControlRef control, double time, std::string_view interaction);
  void UpdatePressed(float actuation, uint64_t frame);
  void Reset();

  InputActionMap* map_;
  const detail::ActionDef* def_;
  std::vector<detail::SlotState> slots_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  Vec2 value_;
  InputControlRef control_;
  double startTime_ = 0;
  int driverSlot_ = -1, driverInteraction_ = -1;
  bool pendingCheck_ = false;
  bool pressed_ = false;
  uint64_t pressedFrame_ = 0, releasedFrame_ = 0, performedFrame_ = 0;
};

class InputActionMap {
 public:
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const;
  const std::string& id() const;
  InputActionAsset& asset() const { return *asset_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  // The action of that name or id (case-insensitive name), or null.
  InputAction* FindAction(std::string_view nameOrId) const;
  // The bindings in file order, composites and their parts included.
  const std::vector<InputBinding>& bindings() const;
  // Switches every action of the map on or off.
  void Enable();
  void Disable();
  // True while any of its actions is enabled.
  bool enabled() const { return enabledCount_ > 0; }

 private:
  friend class InputAction;
  friend class InputActionAsset;
  friend class InputSystem;
  InputActionMap(InputActionAsset& asset, const detail::MapDef& def);
  void ActionEnabled(bool on);

  InputActionAsset* asset_;
  const detail::MapDef* def_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  int enabledCount_ = 0;
  InputSystem* system_ = nullptr;  // where it is registered while enabled
};

class InputActionAsset {
 public:
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  // Builds an asset from the JSON text. Malformed JSON or a root that is not an
  // object logs an error and returns null; a bad map, action, binding or scheme is
  // skipped with a warning. sourceName labels the log lines.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view sourceName = "input actions");
  // FromJson of the text resource data/<name>.json; null (error logged) when missing.
  static std::unique_ptr<InputActionAsset> Load(std::string_view resourceName);
  // A fresh copy with the same content: all disabled, no mask, no device restriction.
  std::unique_ptr<InputActionAsset> Clone() const;

  const std::string& name() const;
  int version() const;
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  // By name (case-insensitive) or id; null when absent.
  InputActionMap* FindActionMap(std::string_view nameOrId) const;
  // "Map/Action", or an action name or id searched through every map; null when absent.
  InputAction* FindAction(std::string_view path) const;
  const std::vector<InputControlScheme>& controlSchemes() const;
  // Index of the scheme of that name, or -1.
  int FindControlSchemeIndex(std::string_view name) const;

  // Only bindings of this group count (composites count through their parts); none: all.
  const std::optional<std::string>& bindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<std::string> group);
  // Only these devices drive the actions; none: every connected device.
  const std::optional<std::vector<int>>& devices() const { return deviceIds_; }
  void SetDevices(std::span<InputDevice* const> devices);
  void ClearDevices() {
    deviceIds_.reset();
    readsEpoch_ = 0;
  }
  bool AllowsDevice(int deviceId) const;
  bool PassesMask(const InputBinding& b) const;
  // The connected devices of system that the binding-th binding of one of its maps
  // reads: allowed, with controls in its path, in the system's order. Worked out
  // again once a device comes or goes or the allowed devices change.
  const std::vector<InputDevice*>& DevicesRead(const detail::MapDef& map, int binding, const InputSystem& system) const;
  // The same for the binding-th binding of one of its maps, worked out when the mask is set.
  bool PassesMask(const detail::MapDef& map, int binding) const;

  void Enable();
  void Disable();

 private:
  friend class InputAction;
  explicit InputActionAsset(std::shared_ptr<const detail::AssetDef> def);

  std::shared_ptr<const detail::AssetDef> def_;  // shared by every copy, never changed
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::optional<std::string> bindingMask_;
  std::vector<std::vector<bool>> passes_;  // per map, per binding, under the mask
  std::optional<std::vector<int>> deviceIds_;
  mutable std::vector<std::vector<std::vector<InputDevice*>>> reads_;  // per map, per binding
  mutable uint64_t readsEpoch_ = 0;  // the device epoch reads_ was made for; 0: none
};

template <>
Vec2 InputActionContext::ReadValue<Vec2>() const;
template <>
float InputActionContext::ReadValue<float>() const;
template <>
Vec2 InputAction::ReadValue<Vec2>() const;
template <>
float InputAction::ReadValue<float>() const;

}  // namespace horde
