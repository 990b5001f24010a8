// A weapon slot of a player's panel during a level-up: focus or the pointer on an
// interactable slot puts the player's weapon cursor on it and shows its selection
// frame (child 5), tinted in the player's colour, and describes the weapon in the
// player's tooltip; losing focus hides the frame.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class PlayerUISetup;

class WeaponSelectionScript : public Component, public UiEventHandler {
 public:
  static constexpr int kFrameChild = 5;
  int32_t myIndex = 0;  // the slot's place in the row (scene data)

  void OnSelect(const UiEvent&) override { Pick(); }
  void OnPointerEnter(const UiEvent&) override { Pick(); }
  void OnDeselect(const UiEvent&) override;

 private:
  void Pick();
};

}  // namespace horde
