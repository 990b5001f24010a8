/*
 * Flips a stored flag on click or submit, shows the graphic to match and only then tells the
 * listener, which therefore finds the new state in place.
 */
#include "platform/ui/UiToggle.h"

namespace horde {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  if (onValueChanged) onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const UiEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit(const UiEvent&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
  FlashPressed();
}

}  // namespace horde
