#include "platform/ui/UiPlayerInput.h"

#include "platform/input/InputSystem.h"
#include "platform/Log.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/PlayerInputUi.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFocus.h"

namespace horde {
namespace {

MoveDirection ToMoveDirection(UiMoveDirection d) {
  switch (d) {
    case UiMoveDirection::Left: return MoveDirection::Left;
    case UiMoveDirection::Up: return MoveDirection::Up;
    case UiMoveDirection::Right: return MoveDirection::Right;
    case UiMoveDirection::Down: return MoveDirection::Down;
    case UiMoveDirection::None: break;
  }
  return MoveDirection::None;
}

}  // namespace

UiPlayerInput::UiPlayerInput() { SetCalls(calls::kFrame); }

void UiPlayerInput::Created() {
  input_ = GetComponent<PlayerInput>();
  if (!input_) log::Error("UiPlayerInput: Missing PlayerInput on '{}'.", object().name);
}

UiFocus* UiPlayerInput::Target() const {
  if (UiFocus* f = focus.get()) return f;
  return GetComponent<UiFocus>();
}

void UiPlayerInput::Disabled() {
  // A press that never sees its release must not click later.
  if (pressed_)
    if (UiFocus* f = Target()) f->PointerUp({-1e9f, -1e9f});
  pressed_ = false;
}

void UiPlayerInput::FrameUpdate() {
  PlayerInput* input = input_.get();
  UiFocus* f = Target();
  if (!input || !f) return;
  const UiInputFrame frame = input->ui().Read(InputSystem::Current().time());
  if (frame.move != UiMoveDirection::None) f->Navigate(ToMoveDirection(frame.move));
  if (frame.submit) f->Submit();
  if (frame.cancel) f->Cancel();
  if (frame.pointMoved) f->PointerMove(frame.point);
  if (frame.clickPressed) {
    f->PointerDown(frame.point);
    pressed_ = true;
  }
  if (frame.clickReleased && pressed_) {
    f->PointerUp(frame.point);
    pressed_ = false;
  }
}

}  // namespace horde
