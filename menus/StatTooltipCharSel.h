// A stat row of the lobby character sheet, one of the player's own selectables: its
// focus or the pointer over it shows the stat's explanation beside the row; focus
// lost or the pointer leaving hides it.
//
// The rows are reached from the grid's lower row and from next and back beside the
// grid (the controller points their Down at the sheet's first shown row) and from one another: a move goes to the nearest
// shown row of the same sheet that way, and up from the top row back to the grid
// button under the player's character cursor. No other widget's automatic search
// lands on a row, so the unlock panel's buttons never move the focus behind it.
#pragma once

#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/UiSelectable.h"

namespace horde {

class PlayerUISetup;

class StatTooltipCharSel : public Selectable {
 public:
  std::string myStatString;  // the stat's text key (the row's label)
  Handle<PlayerUISetup> myPlayerUIViewer;

  StatTooltipCharSel();
  void Created() override;
  void OnSelect(const UiEvent& e) override;
  void OnDeselect(const UiEvent& e) override;
  void OnPointerEnter(const UiEvent& e) override;
  void OnPointerExit(const UiEvent& e) override;
  // A press makes the row the player's focus, so keys go on from it.
  void OnPointerDown(const UiEvent& e) override;

  Selectable* FindSelectableOnLeft(const Object* scope) override;
  Selectable* FindSelectableOnRight(const Object* scope) override;
  Selectable* FindSelectableOnUp(const Object* scope) override;
  Selectable* FindSelectableOnDown(const Object* scope) override;

 private:
  void Shown();
  void Hidden();
  // The nearest shown row among this row's siblings in the screen direction, or null.
  StatTooltipCharSel* Neighbour(Vec2 dir) const;
};

}  // namespace horde
