/*
 * Keeps one direction, `movement`, up to date from two sources and passes it on in PhysicsStep:
 * move notices arrive through OnMove, and touches are polled in the physics step, both ending in
 * ApplyMoveInput. Buttons take another path: Created ties each row of kRoutes to Dispatch, which
 * picks the handler by the menu state at the moment of the press. The X button has a second path
 * beside its row, where a timer routine tells a tap from a hold. Created has to build the action
 * copy before Enabled can switch it on, and SetMyCharacter has to run before movement or ability
 * buttons reach a character.
 */
#include "player/PlayerController.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiRectTransform.h"
#include "player/CharacterObject.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

namespace {

// The menu states in which buttons do something, in the columns of kRoutes.
constexpr int32_t kRouteStates[] = {9, 10, 11, 13, 15};
// Has to match the number of states above and the order of the columns below, since Dispatch uses
// one index for both.
constexpr int kRouteColumns = 5;
constexpr int32_t kGameplayState = 9;

// The remaining phases, a finger just lifted or cancelled, count as not down even while the touch
// is still listed.
bool Down(TouchPhase p) { return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary; }

// Moves a widget (or a plain object) to a point of its parent's space.
void PlaceAt(Object* o, Vec2 local) {
  // A widget is moved by its anchored position; a plain object keeps its own depth.
  if (!o) return;
  if (auto* rect = o->GetComponent<RectTransform>()) rect->anchoredPosition = local;
  else o->SetLocalPosition({local.x, local.y, o->localPosition().z});
}

}  // namespace

// One button action and what it reaches in each menu state of kRouteStates.
struct PlayerController::Route {
  // A pointer to a member, not to an action, so one static table serves every controller; Created
  // resolves it against that controller's own copy.
  InputAction* PlayerInputActions::*action;
  bool onStart;  // on start of the action, else on perform
  // A null entry means the press does nothing in that state.
  Handler byState[kRouteColumns];
};

using PC = PlayerController;
using PIA = PlayerInputActions;
// clang-format off
const PlayerController::Route PlayerController::kRoutes[] = {
  //  action                           start  9 gameplay       10 level-up                     11 pause     13 slot machine          15 tree shop
  {&PIA::m_UI_ActionA,               false, {&PC::ActioA,     nullptr,                        nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_Click,                 false, {&PC::ActioA,     nullptr,                        nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_ActionB,               false, {&PC::ActioB,     &PC::ReadyButtonIfGamepad,      nullptr,     &PC::ReadyOnSlotMachine, &PC::ReadyOnBeaverShop}},
  {&PIA::m_UI_RightClick,            false, {&PC::ActioB,     &PC::ReadyButtonIfGamepad,      nullptr,     &PC::ReadyOnSlotMachine, &PC::ReadyOnBeaverShop}},
  {&PIA::m_UI_ActionX,               false, {&PC::ActioX,     &PC::LockUnlockItemIfGamepad,   nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_ActionY,               false, {&PC::ActioY,     &PC::InventoryOrStatsIfGamepad, nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_KeyboardQ,             false, {&PC::Adrenaline, &PC::InventoryOrStats,          nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_KeyboardE,             false, {&PC::Pills,      &PC::LockUnlockItem,            nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_KeyboardR,             false, {nullptr,         &PC::ReadyButton,               nullptr,     &PC::ReadyOnSlotMachine, &PC::ReadyOnBeaverShop}},
  {&PIA::m_UI_GamepadLeftShoulder,   false, {&PC::Adrenaline, nullptr,                        nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_GamepadRightShoulder,  false, {&PC::Pills,      nullptr,                        nullptr,     nullptr,                 nullptr}},
  {&PIA::m_UI_ActionMenu,            true,  {&PC::Pause,      nullptr,                        &PC::Resume, nullptr,                 nullptr}},
};
// clang-format on

PlayerController::PlayerController() { SetCalls(calls::kPhysicsStep); }

PlayerController::~PlayerController() = default;

// --- lifecycle ----------------------------------------------------------------------------

void PlayerController::Created() {
  Object* m = engine().FindWithTag("manager");
  Object* mm = engine().FindWithTag("mapmanager");
  manager = m ? m->GetComponent<GameManager>() : nullptr;
  mapManager = mm ? mm->GetComponent<MapManager>() : nullptr;
  if (!manager || !mapManager) {
    log::Error("PlayerController: Missing GameManager or MapManager. Disabling script.");
    // This return comes before `controls` is built, which is why Enabled and Disabled test it
    // first.
    SetEnabled(false);
    return;
  }
  if (!playerInput) playerInput = GetComponent<PlayerInput>();
  if (!playerUIActionsSetup) playerUIActionsSetup = GetComponent<PlayerUISetup>();
  joystickDisplay = manager->joystickDisplay;
  joystickHandle = joystickDisplay && joystickDisplay->childCount() > 0 ? joystickDisplay->GetChild(0) : nullptr;
  parentCanvas = manager->canvas;

  controls = std::make_unique<PlayerInputActions>();
  PIA::UIActions ui = controls->UI();
  // These listeners add the tap and hold handling; the press itself also goes through the X row of
  // kRoutes.
  if (InputAction* x = ui.ActionX()) {
    x->started.Add([this](const InputActionContext& c) { OnActionXStarted(c); });
    x->cancelled.Add([this](const InputActionContext& c) { OnActionXCanceled(c); });
  }
  for (const Route& r : kRoutes) {
    InputAction* a = controls.get()->*r.action;
    if (!a) continue;
    // Capturing the row by reference holds because kRoutes is static and outlives every
    // controller.
    auto dispatch = [this, &r](const InputActionContext& c) { Dispatch(r, c); };
    (r.onStart ? a->started : a->performed).Add(dispatch);
  }
}

void PlayerController::Enabled() {
  // Touches are tracked by the input system all the time: nothing to switch on.
  // Of the copy only the buttons listened to below are switched on: its other
  // actions have no listener (the move comes through PlayerInput), and switched on
  // the sticks' ones would read every stick move of every player once more for
  // each controller.
  if (controls) {
    for (const Route& r : kRoutes)
      if (InputAction* a = controls.get()->*r.action) a->Enable();
    if (InputAction* x = controls->UI().ActionX()) x->Enable();
  }
  // A nonzero id means the listener is already in place, so enabling twice doesn't handle each
  // move twice.
  if (PlayerInput* input = playerInput.get(); input && !moveNotice_)
    moveNotice_ = input->onActionTriggered.Add([this](const InputActionContext& c) {
      if (c.action && c.action->name() == "Move" && c.action->actionMap().name() == "Player") OnMove(c);
    });
}

void PlayerController::Disabled() {
  // Without this the last direction would still be there when the controller is enabled again.
  movement = {};
  if (controls) controls->Disable();
  if (PlayerInput* input = playerInput.get()) input->onActionTriggered.Remove(moveNotice_);
  moveNotice_ = 0;
  // Stops a pending hold from firing while disabled. With isHolding cleared, a release that
  // arrives later is ignored too.
  StopRoutine(holdRoutine);
  holdRoutine = {};
  isHolding = false;
}

// --- movement -------------------------------------------------------------------------------

// A touchscreen's move binding reads the finger's screen position, a point and not a
// direction: touches steer through the joystick step alone.
void PlayerController::OnMove(const InputActionContext& context) {
  // A touch notice passes on a zero vector, yet still triggers the touch step inside
  // ApplyMoveInput.
  const InputDevice* device = context.device();
  const bool fromTouch = device && device->kind() == DeviceKind::Touchscreen;
  ApplyMoveInput(fromTouch ? Vec2{} : context.ReadValue<Vec2>());
}

// A finger on the player's touchscreen takes priority over `value`, even when it isn't steering: a
// touch resting on a button gives zero. The first call after the last finger lifts ends the drag
// and ignores `value`; later calls use it again.
void PlayerController::ApplyMoveInput(Vec2 value) {
  if (!isReadyToPlay) {
    movement = {};
    return;
  }
  InputDevice* screen = Touchscreen();
  Vec2 input;
  bool touching = false;
  if (screen && AnyTouchDown(*screen)) {
    bool dragging = false;
    const Vec2 drag = GetTouchDragInput(dragging);
    input = dragging ? drag : Vec2{};
    touching = true;
  } else if (wasTouchingLastFrame) {
    EndDrag();
  } else {
    input = value;
  }
  wasTouchingLastFrame = touching;

  const float d = input.Length();
  if (d < deadZone) {
    movement = {};
    return;
  }
  // With the usual dead zone a short vector has already returned; this guards the division if
  // deadZone is set to 0.
  const Vec2 direction = d > kNoDirection ? input / d : Vec2{};
  // Rescales so that movement starts from 0 at the edge of the dead zone instead of jumping. With
  // 0.2, an input of 0.6 becomes 0.4 / 0.8 = 0.5 and 1 stays 1. Long drags go above 1 and aren't
  // capped here, as PhysicsStep normalizes.
  movement = direction * ((d - deadZone) / (1 - deadZone));
}

// Returns the drag in input units and sets the flag if a finger started or steered in this call.
// One finger owns the drag by its id; others are passed over until it lifts.
Vec2 PlayerController::GetTouchDragInput(bool& currentlyDragging) {
  currentlyDragging = false;
  InputDevice* screen = Touchscreen();
  if (!screen) return {};
  // A lifted steering finger ends its drag at once, so another finger can start a
  // new one while the rest stay down.
  if (isTouchDragging && !(movementFingerId && FingerDown(*screen, *movementFingerId))) {
    EndDrag();
    ShowJoystick(false);
  }
  for (const Touch& t : InputSystem::Current().activeTouches()) {
    if (t.deviceId != screen->id() || !Down(t.phase)) continue;
    // A steering finger that slides over the interface gives no input for that call but keeps its
    // drag, which goes on when it leaves.
    if (IsPointerOverUi(engine(), t.position)) continue;
    if (!isTouchDragging && JoystickAllowed()) {
      isTouchDragging = true;
      movementFingerId = t.fingerId;
      touchStartPos = t.position;
      joystickBasePos = ScreenToCanvas(t.position);
      PlaceAt(joystickDisplay.get(), joystickBasePos);
      PlaceAt(joystickHandle.get(), {});
      ShowJoystick(true);
      currentlyDragging = true;
      // The starting point is also the current one, so the first call yields no direction, just
      // the joystick placed under the finger.
      return {};
    }
    if (isTouchDragging && movementFingerId == t.fingerId) {
      Vec2 knob = ScreenToCanvas(t.position) - joystickBasePos;
      // Limits the drawn knob alone; the returned input is measured from the unclamped finger.
      if (knob.Length() > maxHandleDistance) knob = knob.Normalized() * maxHandleDistance;
      PlaceAt(joystickHandle.get(), knob);
      currentlyDragging = true;
      // In screen pixels, not canvas units: with the default 15, a drag of 9 pixels gives 0.6,
      // while 2 pixels give 0.13 and fall inside the dead zone.
      return (t.position - touchStartPos) / touchSensitivity;
    }
  }
  return {};
}

void PlayerController::PhysicsStep() {
  if (InputDevice* screen = Touchscreen()) {
    const bool touched = AnyTouchDown(*screen);
    // Only the primary finger raises move notices: the joystick is read each step
    // too, so a drag by any other finger starts and steers.
    if (touched) ApplyMoveInput({});
    // Checked each step, so the joystick also disappears when the menu state leaves gameplay with
    // a finger still down.
    if (!touched || !JoystickAllowed()) {
      ShowJoystick(false);
      // ApplyMoveInput isn't called on a step without touches, so the direction left by the drag
      // has to be cleared here or the character would walk on.
      if (wasTouchingLastFrame) movement = {};
    }
  }
  if (!isReadyToPlay) return;
  // Passes on direction without strength: movements of length 0.5 and 2.25 both become a unit
  // vector. Zero is sent as well, so that the character is told to stop.
  if (CharacterObject* c = myCharacter.get()) c->MoveChar(movement.Length() > kNoDirection ? movement.Normalized() : Vec2{});
}

// Has to be called again whenever MyCharacter changes; an empty handle clears the component too.
void PlayerController::SetMyCharacter() {
  Object* c = MyCharacter.get();
  myCharacter = c ? c->GetComponent<CharacterObject>() : nullptr;
}

// --- touches ------------------------------------------------------------------------------------

InputDevice* PlayerController::Touchscreen() const {
  // Null for a player without a paired touchscreen, which turns off every touch step for that
  // player.
  PlayerInput* input = playerInput.get();
  if (!input) return nullptr;
  for (InputDevice* d : input->devices())
    if (d->kind() == DeviceKind::Touchscreen) return d;
  return nullptr;
}

bool PlayerController::AnyTouchDown(const InputDevice& screen) const {
  for (const Touch& t : InputSystem::Current().activeTouches())
    if (t.deviceId == screen.id() && Down(t.phase)) return true;
  return false;
}

bool PlayerController::FingerDown(const InputDevice& screen, int fingerId) const {
  for (const Touch& t : InputSystem::Current().activeTouches())
    if (t.deviceId == screen.id() && t.fingerId == fingerId && Down(t.phase)) return true;
  return false;
}

bool PlayerController::JoystickAllowed() const {
  const GameManager* gm = manager.get();
  return gm && gm->currentMenuDisplaying == kGameplayState && gm->displayVirtualJoystick == 1;
}

// Leaves the joystick visible; hiding it is up to GetTouchDragInput or PhysicsStep.
void PlayerController::EndDrag() {
  isTouchDragging = false;
  movementFingerId.reset();
}

void PlayerController::ShowJoystick(bool on) {
  Object* display = joystickDisplay.get();
  // PhysicsStep asks for this every step, so the object is switched just when its state differs.
  if (display && display->activeSelf() != on) display->SetActive(on);
}

Vec2 PlayerController::ScreenToCanvas(Vec2 screenPoint) const {
  const Object* canvas = parentCanvas.get();
  if (!canvas) return screenPoint;
  Affine2 toCanvas;
  // Falls back to the raw screen point if the canvas transform has no inverse, such as one scaled
  // to zero.
  return ComputeUiFrame(*canvas).toScreen.Inverse(toCanvas) ? toCanvas.Apply(screenPoint) : screenPoint;
}

// --- buttons -----------------------------------------------------------------------------------------

bool PlayerController::IsThisPlayer(const InputActionContext& context) const {
  const PlayerInput* input = playerInput.get();
  return input && input->HasDevice(context.device());
}

int PlayerController::PlayerIndex() const {
  const PlayerInput* input = playerInput.get();
  return input ? input->playerIndex() : -1;
}

// Looks at the first device alone: a keyboard listed before a gamepad makes this false.
bool PlayerController::FirstDeviceIsGamepad() const {
  const PlayerInput* input = playerInput.get();
  if (!input) return false;
  const std::vector<InputDevice*>& devices = input->devices();
  return !devices.empty() && devices.front()->kind() == DeviceKind::Gamepad;
}

void PlayerController::Dispatch(const Route& route, const InputActionContext& context) {
  const GameManager* gm = manager.get();
  if (!gm || !IsThisPlayer(context)) return;
  for (int i = 0; i < kRouteColumns; ++i)
    if (kRouteStates[i] == gm->currentMenuDisplaying) {
      if (Handler h = route.byState[i]) (this->*h)();
      // Leaving right after the handler matters because it may change the menu state. If Pause
      // moves the state from 9 to 11, going on through the columns would find 11 and resume with
      // the same press.
      return;
    }
}

void PlayerController::OnActionXStarted(const InputActionContext& context) {
  if (!IsThisPlayer(context)) return;
  isHolding = true;
  hasTriggeredHold = false;
  // A press on a second device of this player doesn't start another timer while one is running.
  if (!IsRunning(holdRoutine)) holdRoutine = StartRoutine(HoldTimer());
}

Routine PlayerController::HoldTimer() {
  co_await Wait(kHoldSeconds);
  // Cleared as the timer is over, so the next press can start a new one.
  holdRoutine = {};
  if (!isHolding) co_return;
  hasTriggeredHold = true;
  const int index = PlayerIndex();
  log::Message("[Player {0}] Hold Action Triggered!", index);
  log::Message("Executing hold action...");
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->Press_HoldActionX(index);
}

// Decides between tap and hold: released after 0.1 s, the timer is stopped and a tap is sent;
// after 0.3 s, the hold has already fired at 0.2 s, so its stop is sent. A release without a known
// press does nothing.
void PlayerController::OnActionXCanceled(const InputActionContext& context) {
  if (!IsThisPlayer(context) || !isHolding) return;
  StopRoutine(holdRoutine);
  holdRoutine = {};
  if (hasTriggeredHold) {
    log::Message("Executing stop holding action...");
    if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->Press_StopHoldActionX(PlayerIndex());
  } else if (PlayerUISetup* ui = playerUIActionsSetup.get()) {
    ui->Press_TapActionX(PlayerIndex());
  }
  isHolding = false;
}

// Until SetMyCharacter has found a character, this and the other ability buttons are ignored.
void PlayerController::ActioA() {
  if (CharacterObject* c = myCharacter.get()) c->PressedActioA();
}
void PlayerController::ActioB() {
  if (CharacterObject* c = myCharacter.get()) c->PressedActioB();
}
void PlayerController::ActioX() {
  if (CharacterObject* c = myCharacter.get()) c->PressedActioX();
}
void PlayerController::ActioY() {
  if (CharacterObject* c = myCharacter.get()) c->PressedActioY();
}
void PlayerController::Pause() {
  if (GameManager* gm = manager.get()) gm->PauseTheGame();
}
void PlayerController::Resume() {
  // Escape is also the back key: the press that just closed the options opened from
  // the pause leaves the game paused.
  if (GameManager* gm = manager.get(); gm && !gm->SteppedBackThisFrame()) gm->PressResumeGameFromGameplay();
}
// The B and right-click rows come here in the level-up state, so they count for gamepad players;
// the R key goes straight to ReadyButton.
void PlayerController::ReadyButtonIfGamepad() {
  if (FirstDeviceIsGamepad()) ReadyButton();
}
void PlayerController::LockUnlockItemIfGamepad() {
  if (FirstDeviceIsGamepad()) LockUnlockItem();
}
void PlayerController::InventoryOrStatsIfGamepad() {
  if (FirstDeviceIsGamepad()) InventoryOrStats();
}
// Unlike in the level-up state, B and right click work here whatever the player's first device is.
void PlayerController::ReadyOnSlotMachine() {
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->SelectReadyOnSlotMachineByButton();
}
void PlayerController::ReadyOnBeaverShop() {
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->SelectReadyOnBeaverShopByButton();
}

// Operations the neighbouring modules do not offer yet; each link names what it waits for.
void PlayerController::Adrenaline() {
  // The press may still have no effect: UseAdrenaline needs stock, a living character and no boost
  // already running.
  if (CharacterObject* c = myCharacter.get()) c->UseAdrenaline();
}
void PlayerController::Pills() {
  if (CharacterObject* c = myCharacter.get()) c->UsePills();
}
void PlayerController::ReadyButton() {
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->SelectReadyButton();
}
void PlayerController::LockUnlockItem() {
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->PressLockUnlockItem();
}
void PlayerController::InventoryOrStats() {
  if (PlayerUISetup* ui = playerUIActionsSetup.get()) ui->PressInventoryOrStatsButton();
}

}  // namespace horde
