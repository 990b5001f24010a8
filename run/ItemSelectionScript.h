// A card button of a player's level-up part: focus or the pointer on it puts the
// player's card cursor on card myIndex and redraws the shared-pick markers and the
// card's tooltip; the pointer leaving redraws both with the cursor kept. A click (or
// the confirm action) buys it. The controller and its player number are looked up
// at each event, from the button up the tree.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class PlayerUISetup;

class ItemSelectionScript : public Component, public UiEventHandler {
 public:
  int32_t myIndex = 0;  // the card it stands for, written at every layout of the cards

  void OnSelect(const UiEvent&) override { Pick(); }
  void OnPointerEnter(const UiEvent&) override { Pick(); }
  void OnPointerExit(const UiEvent&) override;

 private:
  void Pick();
  PlayerUISetup* Controller() const;
};

}  // namespace horde
