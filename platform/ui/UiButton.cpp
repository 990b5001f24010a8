/*
 * Submit goes through the same Press as a click, then flashes the button, even when onClick is
 * unset.
 */
#include "platform/ui/UiButton.h"

namespace horde {

bool Button::Press() {
  if (!IsInteractable() || !onClick) return false;
  onClick();
  return true;
}

void Button::OnSubmit(const UiEvent&) {
  if (!IsInteractable()) return;
  Press();
  FlashPressed();
}

}  // namespace horde
