// A stat row of the stats page of a player's level-up part: focus or the pointer on it
// clears that player's card, weapon and inventory cursors and explains the stat in the
// player's tooltip. The controller and its player number are looked up at each event,
// from the row up the tree.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class StatSelectionScript : public Component, public UiEventHandler {
 public:
  std::string myStatString;  // the row's text key: its label's, when the scene gives none

  void Created() override;
  void OnSelect(const UiEvent&) override { Explain(); }
  void OnPointerEnter(const UiEvent&) override { Explain(); }

 private:
  void Explain();
};

}  // namespace horde
