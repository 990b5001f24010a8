/*
 * Resolves the owning player from the PlayerUISetup above at each event, then passes the entry to
 * GameManager.
 */
#include "run/ItemOnInventorySelectionScript.h"

#include <optional>

#include "core/GameManager.h"
#include "platform/ui/UiImage.h"
#include "run/PlayerUISetup.h"

namespace horde {

void ItemOnInventorySelectionScript::Pick() {
  PlayerUISetup* ui = object().GetComponentInParent<PlayerUISetup>();
  GameManager* gm = ui ? ui->manager.get() : nullptr;
  // Without a setup or manager there is no player to act for, so even the frame stays as it was.
  if (!gm) return;
  const int32_t player = ui->myPlayerNumber;
  if (Object* frame = object().GetChild(kFrameChild)) {
    frame->SetActive(true);
    if (Image* image = frame->GetComponent<Image>())
      if (std::optional<Color> c = gm->GetPlayerColor(player)) image->color = *c;
  }
  gm->SetItemInventorySelected(player, myIndex);
  gm->RefreshItemInventoryTooltip(player, myIndex);
}

// Only the frame is undone; the selection made by Pick is kept.
void ItemOnInventorySelectionScript::OnDeselect(const UiEvent&) {
  if (Object* frame = object().GetChild(kFrameChild)) frame->SetActive(false);
}

}  // namespace horde
