/*
 * Turns presses of three menu actions into requests to join a player. Started subscribes to the
 * actions and Destroyed unsubscribes; in between, Pressed filters by open menu and device kind
 * before it hands the device to GameManager.
 */
#include "menus/LobbyJoinControl.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDevice.h"

namespace horde {

void LobbyJoinControl::Started() {
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  GameManager* gm = manager.get();
  if (!gm || !gm->inputActions) return;
  actions_ = gm->inputActions;
  submit_ = gm->inputActions->FindAction("UI/Submit");
  start_ = gm->inputActions->FindAction("UI/ActionMenu");
  click_ = gm->inputActions->FindAction("UI/Click");
  if (submit_) submitNotice_ = submit_->performed.Add([this](const InputActionContext& c) { Pressed(c, false); });
  if (start_) startNotice_ = start_->performed.Add([this](const InputActionContext& c) { Pressed(c, false); });
  if (click_) clickNotice_ = click_->performed.Add([this](const InputActionContext& c) { Pressed(c, true); });
}

// An action that was not found, or a start that ended early, leaves its pointer null and has
// nothing to remove. The others are still valid because actions_ holds their asset.
void LobbyJoinControl::Destroyed() {
  if (submit_) submit_->performed.Remove(submitNotice_);
  if (start_) start_->performed.Remove(startNotice_);
  if (click_) click_->performed.Remove(clickNotice_);
}

void LobbyJoinControl::Pressed(const InputActionContext& context, bool touchOnly) {
  GameManager* gm = manager.get();
  InputDevice* device = context.device();
  if (!gm || !device) return;
  if (gm->currentMenuDisplaying != menu_state::kNewGame && gm->currentMenuDisplaying != menu_state::kChooseCharacter)
    return;
  // Start is the gamepad's; the keyboard's escape is the back key. A mouse belongs to
  // the keyboard player, and its clicks are the interface's.
  const DeviceKind kind = device->kind();
  // Click passes for a touchscreen alone, submit and start for anything but mouse and touchscreen,
  // so a mouse is turned away on both paths.
  if (touchOnly ? kind != DeviceKind::Touchscreen : kind == DeviceKind::Mouse || kind == DeviceKind::Touchscreen) return;
  if (context.action == start_ && kind != DeviceKind::Gamepad) return;
  gm->JoinManually(device);
}

}  // namespace horde
