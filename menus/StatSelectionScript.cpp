#include "menus/StatSelectionScript.h"

#include "core/GameManager.h"
#include "core/TranslateObject.h"
#include "run/PlayerUISetup.h"

namespace horde {

void StatSelectionScript::Created() {
  // The label may be the row itself or one of its children.
  if (myStatString.empty())
    if (const auto* label = object().GetComponentInChildren<TranslateObject>(true)) myStatString = label->valueTranslation;
}

void StatSelectionScript::Explain() {
  PlayerUISetup* ui = object().GetComponentInParent<PlayerUISetup>();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  if (!gm) return;
  const int32_t player = ui->myPlayerNumber;
  gm->ClearSelections(player);
  gm->RefreshStatTooltip(player, myStatString);
}

}  // namespace horde
