// Drives one player's focus context from that player's own "UI" actions: a
// navigation step per move (with the reader's repeat timing), submit, cancel,
// and that player's pointer (mouse or touch) for hover, press and click. It sits
// on the player object beside its PlayerInput; the focus is the UiFocus on the
// same object unless `focus` names another (the shared menus' context).
//
// Runs once a frame: InputSystem::Update has already applied this frame's
// events when the engine's frame calls begin.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/input/InputDevice.h"
#include "platform/input/PlayerInputUi.h"

namespace horde {

class PlayerInput;
class UiFocus;

// Hands each frame of "UI" input to a focus context: the navigation step, submit,
// cancel (unless its owner keeps the back key for itself) and the pointer, whose
// press and release it pairs up across frames.
class UiFocusDriver {
 public:
  void Apply(UiFocus& focus, const UiInputFrame& frame, bool cancels = true);
  // Lets go of a press still held, so that it never clicks later; none: forgets it.
  void Release(UiFocus* focus);

 private:
  bool pressed_ = false;  // a press went to the focus and waits for its release
  Handle<InputDevice> pressedBy_;  // that press's device, named to the click
};

class UiPlayerInput : public Component {
 public:
  Handle<UiFocus> focus;  // none: the UiFocus on this object

  UiPlayerInput();
  void Created() override;
  void Disabled() override;
  void FrameUpdate() override;

 private:
  UiFocus* Target() const;
  Handle<PlayerInput> input_;
  UiFocusDriver driver_;
};

}  // namespace horde
