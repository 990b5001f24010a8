// Inside the action system: the parsed, immutable form of an action map file that
// every copy of an asset shares, and the per-copy state of a binding. Only
// InputAction.cpp and InputSystem.cpp include this.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputPath.h"
#include "platform/input/InputSystem.h"

namespace horde::detail {

enum class InteractionKind : uint8_t { Default, Press, Hold };
enum class CompositeMode : uint8_t { DigitalNormalized, Digital, Analog };

struct InteractionDef {
  InteractionKind kind = InteractionKind::Default;
  float pressPoint = InputSystem::kDefaultPressPoint;
  float duration = InputSystem::kDefaultHoldTime;
  std::string_view Name() const;
};

struct PartDef {
  int binding = -1;  // index in the map's bindings
  int direction = 0; // 0 up, 1 down, 2 left, 3 right
};

// One way an action is bound: a plain binding, or a composite with its parts.
struct SlotDef {
  int binding = -1;
  bool composite = false;
  CompositeMode mode = CompositeMode::DigitalNormalized;
  std::vector<PartDef> parts;
  std::vector<InteractionDef> interactions;
};

struct ActionDef {
  std::string name, id, expectedControlType;
  InputActionType type = InputActionType::Value;
  bool initialStateCheck = false;
  bool is2D = false;
  bool hasInteractions = false;  // some slot has interactions: slots drive it one by one
  bool hasHold = false;          // some slot holds: the frame's timer step looks at it
  std::vector<SlotDef> slots;
  // Per device kind, per control: does a change of it concern this action.
  std::array<std::vector<uint8_t>, kDeviceKindCount> relevant;
};

struct MapDef {
  std::string name, id;
  std::vector<ActionDef> actions;
  std::vector<InputBinding> bindings;
  std::vector<ResolvedPath> paths;  // parallel to bindings
  // Per device kind, per control: the actions (indices, in order) that a change of it concerns.
  std::array<std::vector<std::vector<uint16_t>>, kDeviceKindCount> listeners;
};

struct AssetDef {
  std::string name;
  int version = 0;
  std::vector<MapDef> maps;
  std::vector<InputControlScheme> schemes;
};

struct InteractionState {
  InputActionPhase phase = InputActionPhase::Waiting;
  double startTime = 0;
  bool needsRelease = false;  // reset by another interaction while held
};

struct SlotState {
  std::vector<InteractionState> interactions;  // one per InteractionDef, or one Default
  Vec2 value;
  float actuation = 0;
  InputControlRef control;
};

// What an action evaluation looks at.
struct EvalInput {
  const InputSystem* system = nullptr;
  InputDevice* device = nullptr;     // the device that changed, or null (timers, enable)
  std::span<const int> changed;      // its changed controls
  double time = 0;
  uint64_t frame = 0;
};

}  // namespace horde::detail
