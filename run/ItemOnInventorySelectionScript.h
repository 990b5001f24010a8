// An entry of a player's inventory page: focus or the pointer on it puts the
// player's inventory cursor on entry myIndex, shows its selection frame (child 2) in
// the player's colour and describes the entry's item in the player's tooltip; losing
// focus hides the frame. The entry stands for the item drawn in it.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class ItemOnInventorySelectionScript : public Component, public UiEventHandler {
 public:
  static constexpr int kFrameChild = 2;
  int32_t myIndex = 0;  // the entry's place in its container (scene data)

  void OnSelect(const UiEvent&) override { Pick(); }
  void OnPointerEnter(const UiEvent&) override { Pick(); }
  void OnDeselect(const UiEvent&) override;

 private:
  void Pick();
};

}  // namespace horde
