/*
 * Looks up the game manager and the player's controller once at creation, then turns focus changes
 * into calls on them. Gaining focus needs both and otherwise does nothing; losing it needs only
 * the controller.
 */
#include "menus/SelectAnimalScript.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "run/PlayerUISetup.h"

namespace horde {

void SelectAnimalScript::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  myPlayerUIViewer = object().GetComponentInParent<PlayerUISetup>();
}

void SelectAnimalScript::Focused() {
  GameManager* gm = manager.get();
  PlayerUISetup* ui = myPlayerUIViewer.get();
  if (!gm || !ui) return;
  // The cursor first, so the markers read the new one.
  gm->SetCharSel(ui->myPlayerNumber, myIndex);
  gm->RefreshAnimalSelections();
}

void SelectAnimalScript::FocusLost() {
  if (PlayerUISetup* ui = myPlayerUIViewer.get()) ui->HideUnlockTooltip();
}

}  // namespace horde
