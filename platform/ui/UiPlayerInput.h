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

namespace horde {

class PlayerInput;
class UiFocus;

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
  bool pressed_ = false;  // a press went to the focus and waits for its release
};

}  // namespace horde
