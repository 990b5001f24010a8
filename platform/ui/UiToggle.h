// A toggle: a selectable with an on/off value that a click or submit flips. Its
// graphic (the check mark) is shown while on.
#pragma once

#include <functional>

#include "platform/ui/UiSelectable.h"

namespace horde {

class Toggle : public Selectable {
 public:
  Handle<Graphic> graphic;  // enabled while on
  std::function<void(bool)> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sets the value; onValueChanged runs when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Created() override { ShowGraphic(); }
  void OnPointerClick(const UiEvent&) override;
  void OnSubmit(const UiEvent&) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace horde
