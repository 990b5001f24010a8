// A button of a player's level-up part that shows no item (the page toggle, reroll,
// ready): focus or the pointer on it clears that player's card, weapon and inventory
// cursors and hides the player's tooltip. The controller and its player number are
// looked up at each event, from the button up the tree.
#pragma once

#include "platform/Component.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class ButtonOnUpgrades : public Component, public UiEventHandler {
 public:
  void OnSelect(const UiEvent&) override { Clear(); }
  void OnPointerEnter(const UiEvent&) override { Clear(); }

 private:
  void Clear();
};

}  // namespace horde
