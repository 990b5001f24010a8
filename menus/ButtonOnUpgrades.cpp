/*
 * Clears one player's selections and tooltip through the PlayerUISetup above the button, doing
 * nothing when it or its manager is missing.
 */
#include "menus/ButtonOnUpgrades.h"

#include "core/GameManager.h"
#include "run/PlayerUISetup.h"

namespace horde {

void ButtonOnUpgrades::Clear() {
  PlayerUISetup* ui = object().GetComponentInParent<PlayerUISetup>();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  if (!gm) return;
  const int32_t player = ui->myPlayerNumber;
  gm->ClearSelections(player);
  gm->DisableTooltipPlayer(player);
}

}  // namespace horde
