/*
 * Forwards a card's focus and pointer events to the PlayerUISetup above it.
 */
#include "run/ItemSelectionScript.h"

#include "core/GameManager.h"
#include "run/PlayerUISetup.h"

namespace horde {

PlayerUISetup* ItemSelectionScript::Controller() const { return object().GetComponentInParent<PlayerUISetup>(); }

void ItemSelectionScript::Pick() {
  if (PlayerUISetup* ui = Controller()) ui->SelectItemToBuy(*this);
}

void ItemSelectionScript::OnPointerExit(const UiEvent&) {
  PlayerUISetup* ui = Controller();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  // Both redraws go through the manager, so without one the pointer's exit changes nothing.
  if (!gm) return;
  gm->RefreshItemSelections();
  gm->RefreshItemsTooltips(ui->myPlayerNumber);
}

}  // namespace horde
