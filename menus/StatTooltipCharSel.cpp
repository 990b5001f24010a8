#include "menus/StatTooltipCharSel.h"

#include "platform/Object.h"
#include "platform/ui/UiRectTransform.h"
#include "run/PlayerUISetup.h"

namespace horde {

void StatTooltipCharSel::Created() { myPlayerUIViewer = object().GetComponentInParent<PlayerUISetup>(); }

void StatTooltipCharSel::Shown() {
  PlayerUISetup* ui = myPlayerUIViewer.get();
  auto* rect = GetComponent<RectTransform>();
  if (!ui || !rect) return;
  const Vec2 p = rect->position();
  ui->DisplayStatTooltip(myStatString, {p.x, p.y, 0});
}

void StatTooltipCharSel::Hidden() {
  if (PlayerUISetup* ui = myPlayerUIViewer.get()) ui->HideStatTooltip();
}

}  // namespace horde
