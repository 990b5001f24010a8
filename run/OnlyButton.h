// A button that grows a little and plays the selection sound when it gets the focus
// or the pointer, and shrinks back when it loses either. On a panel that several
// players' focus contexts share, it loses the focus only when the last of them
// leaves it. The scale it returns to is the one its target had when the component
// was created.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class GameManager;
class UiFocus;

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

  void OnSelect(const UiEvent& e) override;
  void OnPointerEnter(const UiEvent&) override { Grow(); }
  void OnDeselect(const UiEvent& e) override;
  void OnPointerExit(const UiEvent&) override { ScaleDown(); }

 private:
  void Grow();  // the selection sound (every time), then ScaleUp

  std::vector<Handle<UiFocus>> focusedBy_;  // the contexts whose selection is this button
};

}  // namespace horde
