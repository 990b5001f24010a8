// One local player's controls, on the player object beside its input handle and
// its interface controller. It turns the player's move input (gamepad stick,
// keyboard, mouse movement or the on-screen touch joystick) into a move direction
// that it hands to the character every physics step, and it routes the player's
// buttons by menu state: to the character's abilities in gameplay, to the player's
// panels in the level-up pause and the special-tree panels, to pause and resume.
//
// Its own copy of the action map (`controls`) hears every device, so each button
// handler first checks that the device is one of this player's (IsThisPlayer). The
// move notices come through the player's input handle, which only hears its own
// devices. Touches steer only a player whose devices include the touchscreen.
#pragma once

#include <memory>
#include <optional>

#include "core/PlayerInputActions.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/input/InputSystem.h"
#include "platform/Math.h"
#include "platform/input/PlayerInput.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class GameManager;
class MapManager;
class PlayerUISetup;

class PlayerController : public Component {
 public:
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kTouchSensitivity = 15;   // screen pixels of drag per unit of input
  static constexpr float kMaxHandleDistance = 60;  // canvas units
  static constexpr float kHoldSeconds = 0.2f;      // game time until a press of X is a hold
  static constexpr float kNoDirection = 0.00001f;  // shorter vectors have no direction

  PlayerController();
  ~PlayerController() override;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void PhysicsStep() override;

  // The "Move" notice of the map "Player" from this player's devices (start, change, end).
  void OnMove(const InputActionContext& context);
  // myCharacter = the character component of MyCharacter.
  void SetMyCharacter();
  void SetReadyToPlay(bool value) { isReadyToPlay = value; }
  // The touch-joystick step: starts or steers the drag of this player's touchscreen.
  Vec2 GetTouchDragInput(bool& currentlyDragging);
  // The device of the control that fired is one of this player's paired devices.
  bool IsThisPlayer(const InputActionContext& context) const;

  // --- fields, in the order the game keeps them ---------------------------------------
  Vec2 moveInput;  // used by no rule
  float deadZone = kDeadZone;
  float touchSensitivity = kTouchSensitivity;
  Handle<PlayerInput> playerInput;  // scene data; else the one on this object
  Handle<Object> joystickDisplay;   // GameManager::joystickDisplay
  Handle<Object> joystickHandle;    // the display's first child
  float maxHandleDistance = kMaxHandleDistance;
  Handle<Object> parentCanvas;      // GameManager::canvas
  Vec2 joystickBasePos;             // canvas-local point where the drag started
  std::unique_ptr<PlayerInputActions> controls;
  RoutineHandle holdRoutine;
  bool isHolding = false;
  bool hasTriggeredHold = false;
  Handle<PlayerUISetup> playerUIActionsSetup;  // scene data; else the one on this object
  Handle<Object> MyCharacter;
  Vec2 movement;  // after the dead zone; read each physics step
  bool isReadyToPlay = false;
  Handle<CharacterObject> myCharacter;
  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  bool isTouching = false;  // used by no rule
  bool isTouchDragging = false;
  Vec2 touchStartPos;  // screen pixels
  std::optional<int> movementFingerId;
  bool wasTouchingLastFrame = false;

 private:
  using Handler = void (PlayerController::*)();
  struct Route;
  static const Route kRoutes[];

  void ApplyMoveInput(Vec2 value);
  void Dispatch(const Route& route, const InputActionContext& context);
  void OnActionXStarted(const InputActionContext& context);
  void OnActionXCanceled(const InputActionContext& context);
  Routine HoldTimer();
  InputDevice* Touchscreen() const;
  bool AnyTouchDown(const InputDevice& screen) const;
  bool FingerDown(const InputDevice& screen, int fingerId) const;
  bool JoystickAllowed() const;
  void EndDrag();
  void ShowJoystick(bool on);
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  bool FirstDeviceIsGamepad() const;
  int PlayerIndex() const;

  // What the buttons reach.
  void ActioA();
  void ActioB();
  void ActioX();
  void ActioY();
  void Adrenaline();
  void Pills();
  void Pause();
  void Resume();
  void ReadyButton();
  void ReadyButtonIfGamepad();
  void LockUnlockItem();
  void LockUnlockItemIfGamepad();
  void InventoryOrStats();
  void InventoryOrStatsIfGamepad();
  void ReadyOnSlotMachine();
  void ReadyOnBeaverShop();

  InputNotice<const InputActionContext&>::Id moveNotice_ = 0;
};

}  // namespace horde
