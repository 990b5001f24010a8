// A button that shows an extra picture while it is pressed or has the focus.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class OnlyButtonExtra : public Component, public UiEventHandler {
 public:
  Handle<Object> effectOnSelect;  // the picture (scene data)
  bool isPressed = false;

  void OnPointerDown(const UiEvent&) override { Show(true); }
  void OnSelect(const UiEvent&) override { Show(true); }
  void OnPointerUp(const UiEvent&) override { Show(false); }
  void OnDeselect(const UiEvent&) override { Show(false); }

 private:
  void Show(bool on) {
    isPressed = on;
    if (Object* effect = effectOnSelect.get()) effect->SetActive(on);
  }
};

}  // namespace horde
