// A button: a selectable whose click (pointer release on it, or submit while it is
// selected) calls onClick. onClick is bound in the scene data.
#pragma once

#include <functional>

#include "platform/ui/UiSelectable.h"

namespace horde {

class Button : public Selectable {
 public:
  std::function<void()> onClick;

  // Calls onClick when active and interactable; true when it was called.
  bool Press();

  void OnPointerClick(const UiEvent&) override { Press(); }
  void OnSubmit(const UiEvent&) override;
};

}  // namespace horde
