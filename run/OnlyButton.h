// A button that grows a little and plays the selection sound when it gets the focus
// or the pointer, and shrinks back when it loses either. The scale it returns to is
// the one its target had when the component was created.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class GameManager;

class OnlyButton : public Component, public UiEventHandler {
 public:
  Handle<Object> targetObject;  // what grows; none: this object (chosen when created)
  float pressedScale = 1.03f;
  Vec3 originalScale = Vec3::One();
  bool isPressed = false;  // the target is grown
  Handle<GameManager> manager;

  void Created() override;
  void ScaleUp();
  void ScaleDown();

  void OnSelect(const UiEvent&) override { Grow(); }
  void OnPointerEnter(const UiEvent&) override { Grow(); }
  void OnDeselect(const UiEvent&) override { ScaleDown(); }
  void OnPointerExit(const UiEvent&) override { ScaleDown(); }

 private:
  void Grow();  // the selection sound (every time), then ScaleUp
};

}  // namespace horde
