// What a UI input module needs from one player's "UI" action map, read once a
// frame: a navigation step with key-repeat timing, submit and cancel presses, and
// the pointer (position and click). Knows nothing of widgets; the UI module turns
// these into selection moves and clicks for the player's focus context.
#pragma once

#include <string_view>

#include "platform/input/InputAction.h"

namespace horde {

enum class UiMoveDirection : uint8_t { None, Left, Up, Right, Down };

struct UiInputFrame {
  Vec2 navigate;                             // the Navigate value now
  UiMoveDirection move = UiMoveDirection::None;  // a navigation step this frame, else None
  bool submit = false;                       // Submit pressed this frame
  bool cancel = false;                       // Cancel pressed this frame
  Vec2 point;                                // last pointer position, screen pixels
  bool pointMoved = false;                   // Point changed this frame
  bool clickPressed = false, clickReleased = false, clickHeld = false;
  InputDevice* device = nullptr;             // device of the last navigation or pointer input
  InputDevice* pressDevice = nullptr;        // device of this frame's submit or click press
};

class UiInputReader {
 public:
  // First step at once, then after the delay, then every rate seconds (input clock).
  static constexpr float kMoveRepeatDelay = 0.5f;
  static constexpr float kMoveRepeatRate = 0.1f;
  // Navigate values shorter than this make no step.
  static constexpr float kMoveDeadzone = 0.6f;

  float moveRepeatDelay = kMoveRepeatDelay;
  float moveRepeatRate = kMoveRepeatRate;

  // Reads the actions "Navigate", "Submit", "Cancel", "Point" and "Click" of the
  // named map of actions (missing ones read as idle; null detaches).
  void Attach(InputActionAsset* actions, std::string_view mapName = "UI");
  // This frame's UI input; call once a frame after InputSystem::Update. now is the
  // input clock (InputSystem::time()).
  UiInputFrame Read(double now);

 private:
  InputAction* navigate_ = nullptr;
  InputAction* submit_ = nullptr;
  InputAction* cancel_ = nullptr;
  InputAction* point_ = nullptr;
  InputAction* click_ = nullptr;
  UiMoveDirection lastMove_ = UiMoveDirection::None;
  double lastMoveTime_ = 0;
  int consecutiveMoves_ = 0;
};

}  // namespace horde
