#include "run/ItemOnInventorySelectionScript.h"

#include "core/GameManager.h"
#include "run/PlayerUISetup.h"

namespace horde {

void ItemOnInventorySelectionScript::Pick() {
  PlayerUISetup* ui = object().GetComponentInParent<PlayerUISetup>();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  if (!gm) return;
  gm->SetItemInventorySelected(ui->myPlayerNumber, myIndex);
  if (Object* frame = object().GetChild(kFrameChild)) frame->SetActive(true);
}

void ItemOnInventorySelectionScript::OnDeselect(const UiEvent&) {
  if (Object* frame = object().GetChild(kFrameChild)) frame->SetActive(false);
}

}  // namespace horde
