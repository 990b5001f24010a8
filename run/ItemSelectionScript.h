// A card button of a player's level-up part: focus or the pointer on it puts the
// player's card cursor on card myIndex; a click (or the confirm action) buys it.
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

 private:
  void Pick();
  PlayerUISetup* Controller() const;
};

}  // namespace horde
