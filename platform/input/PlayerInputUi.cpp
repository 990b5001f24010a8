/*
 * Condenses a player's UI actions into one frame record for the interface, turning a held
 * direction into repeated single moves. Attach looks up the actions, and Read polls them and keeps
 * the repeat state between calls.
 */
#include "platform/input/PlayerInputUi.h"

#include <cmath>

namespace horde {

// An action that is not found stays null and Read leaves its fields at their defaults. The repeat
// state is reset so that a hold on the old actions does not carry over.
void UiInputReader::Attach(InputActionAsset* actions, std::string_view mapName) {
  InputActionMap* map = actions ? actions->FindActionMap(mapName) : nullptr;
  auto find = [&](std::string_view name) { return map ? map->FindAction(name) : nullptr; };
  navigate_ = find("Navigate");
  submit_ = find("Submit");
  cancel_ = find("Cancel");
  point_ = find("Point");
  click_ = find("Click");
  lastMove_ = UiMoveDirection::None;
  consecutiveMoves_ = 0;
}

UiInputFrame UiInputReader::Read(double now) {
  UiInputFrame f;
  if (navigate_) {
    f.navigate = navigate_->ReadValue<Vec2>();
    if (f.navigate.Length() < kMoveDeadzone) {
      lastMove_ = UiMoveDirection::None;
      consecutiveMoves_ = 0;
    } else {
      UiMoveDirection dir;
      // The larger axis wins and a tie goes to the vertical one: (0.7, 0.7) gives Up.
      if (std::fabs(f.navigate.x) > std::fabs(f.navigate.y)) dir = f.navigate.x > 0 ? UiMoveDirection::Right : UiMoveDirection::Left;
      else dir = f.navigate.y > 0 ? UiMoveDirection::Up : UiMoveDirection::Down;
      if (dir != lastMove_) consecutiveMoves_ = 0;
      // The first move is immediate, the second waits for the delay and later ones for the rate.
      // With a delay of 0.5 and a rate of 0.1, a hold from 0 moves at 0, 0.5, 0.6 and 0.7. The
      // small tolerance keeps rounding from pushing a repeat to the next frame.
      const double wait = consecutiveMoves_ == 1 ? moveRepeatDelay : moveRepeatRate;
      if (consecutiveMoves_ == 0 || now - lastMoveTime_ >= wait - 1e-6) {
        f.move = dir;
        lastMove_ = dir;
        lastMoveTime_ = now;
        ++consecutiveMoves_;
      }
      f.device = navigate_->activeControl().device;
    }
  }
  if (submit_) f.submit = submit_->WasPressedThisFrame();
  if (f.submit) f.pressDevice = submit_->activeControl().device;
  if (cancel_) f.cancel = cancel_->WasPressedThisFrame();
  if (point_) {
    f.point = point_->ReadValue<Vec2>();
    f.pointMoved = point_->WasPerformedThisFrame();
    if (f.pointMoved) f.device = point_->activeControl().device;
  }
  if (click_) {
    f.clickPressed = click_->WasPressedThisFrame();
    // A click in the same frame as a submit replaces its pressDevice.
    if (f.clickPressed) f.pressDevice = click_->activeControl().device;
    f.clickReleased = click_->WasReleasedThisFrame();
    f.clickHeld = click_->IsPressed();
  }
  return f;
}

}  // namespace horde
