#include "run/WeaponSelectionScript.h"

#include <optional>

#include "core/GameManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"
#include "run/PlayerUISetup.h"

namespace horde {

void WeaponSelectionScript::Pick() {
  const Selectable* slot = GetComponent<Selectable>();
  PlayerUISetup* ui = object().GetComponentInParent<PlayerUISetup>();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  if (!gm || (slot && !slot->IsInteractable())) return;
  gm->SetWeaponSelected(ui->myPlayerNumber, myIndex);
  if (Object* frame = object().GetChild(kFrameChild)) {
    frame->SetActive(true);
    if (Image* image = frame->GetComponent<Image>())
      if (std::optional<Color> c = gm->GetPlayerColor(ui->myPlayerNumber)) image->color = *c;
  }
}

void WeaponSelectionScript::OnDeselect(const UiEvent&) {
  if (Object* frame = object().GetChild(kFrameChild)) frame->SetActive(false);
}

}  // namespace horde
