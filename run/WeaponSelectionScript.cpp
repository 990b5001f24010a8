/*
 * Turns focus or pointer entry on a weapon slot into the player's choice: Pick finds the player
 * and the game manager through the parent panel, lights the frame, then passes the slot's index
 * on.
 */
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
  // A slot without a Selectable counts as usable; without a panel or manager even the frame stays
  // as it was.
  if (!gm || (slot && !slot->IsInteractable())) return;
  const int32_t player = ui->myPlayerNumber;
  if (Object* frame = object().GetChild(kFrameChild)) {
    frame->SetActive(true);
    if (Image* image = frame->GetComponent<Image>())
      if (std::optional<Color> c = gm->GetPlayerColor(player)) image->color = *c;
  }
  gm->SetWeaponSelected(player, myIndex);
  gm->RefreshWeaponTooltip(player, myIndex);
}

void WeaponSelectionScript::OnDeselect(const UiEvent&) {
  if (Object* frame = object().GetChild(kFrameChild)) frame->SetActive(false);
}

}  // namespace horde
