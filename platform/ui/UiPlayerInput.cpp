/*
 * Turns one player's UI input into calls on a focus context, once a frame. The component looks up
 * its PlayerInput on creation, then each frame reads that player's UI input at the input system's
 * time and hands it to the driver, which forwards navigation, submit, cancel and pointer in that
 * order. The driver remembers a press from frame to frame, so a release goes out only after a
 * press that it forwarded itself.
 */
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

void UiPlayerInput::Disabled() { driver_.Release(Target()); }

void UiPlayerInput::FrameUpdate() {
  PlayerInput* input = input_.get();
  UiFocus* f = Target();
  if (!input || !f) return;
  driver_.Apply(*f, input->ui().Read(InputSystem::Current().time()));
}

void UiFocusDriver::Apply(UiFocus& f, const UiInputFrame& frame, bool cancels) {
  if (frame.move != UiMoveDirection::None) f.Navigate(ToMoveDirection(frame.move));
  if (frame.submit) f.Submit(frame.pressDevice);
  if (cancels && frame.cancel) f.Cancel();
  if (frame.pointMoved) f.PointerMove(frame.point);
  if (frame.clickPressed) {
    f.PointerDown(frame.point);
    pressed_ = true;
    pressedBy_ = frame.pressDevice;
  }
  // A press and release within one frame both go out, because the press above has already set
  // pressed_. A release without a forwarded press is dropped.
  if (frame.clickReleased && pressed_) {
    f.PointerUp(frame.point, pressedBy_.get());
    pressed_ = false;
    pressedBy_ = nullptr;
  }
}

void UiFocusDriver::Release(UiFocus* f) {
  // Far off every widget: the press ends without a click.
  if (pressed_ && f) f->PointerUp({-1e9f, -1e9f});
  pressed_ = false;
  pressedBy_ = nullptr;
}

}  // namespace horde
