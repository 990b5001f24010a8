// An animal button of a player's character grid: its focus moves that player's
// character cursor to the button's grid position and redraws the shared-pick
// markers; losing it hides the unlock hint. The press itself is the button's
// (PlayerUISetup::PressThisButton with the position).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class GameManager;
class PlayerUISetup;

class SelectAnimalScript : public Component, public UiEventHandler {
 public:
  int32_t myIndex = 0;      // grid position 0 to 23, written when the grid opens
  int32_t myCharacter = 0;  // the character id of that position (scene data)
  Handle<PlayerUISetup> myPlayerUIViewer;
  Handle<GameManager> manager;

  void Created() override;
  void OnSelect(const UiEvent&) override { Focused(); }
  void OnDeselect(const UiEvent&) override { FocusLost(); }
  void OnPointerClick(const UiEvent&) override { Focused(); }
  void OnPointerUp(const UiEvent&) override { FocusLost(); }

 private:
  void Focused();
  void FocusLost();
};

}  // namespace horde
