/*
 * Makes a stat row a focus target with its own navigation. Focus changes and the pointer entering
 * or leaving go to the Selectable base first and then show or hide the explanation through the
 * controller found at creation. The four searches share one geometric scan over the sheet's
 * children; only the upward one has a fallback outside the sheet.
 */
#include "menus/StatTooltipCharSel.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiRectTransform.h"
#include "run/PlayerUISetup.h"

namespace horde {

namespace {

// The point of r's edge that dir points at from its centre.
Vec2 EdgePoint(const Rect& r, Vec2 dir) {
  // Dividing by the larger component stretches dir until it touches the edge: {1, 0} on a 100 by
  // 20 rectangle gives the centre plus {50, 0}. dir must not be zero; the callers pass unit axes.
  const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
  return r.center() + Vec2{r.width * dir.x / m * 0.5f, r.height * dir.y / m * 0.5f};
}

}  // namespace

StatTooltipCharSel::StatTooltipCharSel() { navigation.mode = NavigationMode::None; }

void StatTooltipCharSel::Created() { myPlayerUIViewer = object().GetComponentInParent<PlayerUISetup>(); }

void StatTooltipCharSel::OnSelect(const UiEvent& e) {
  Selectable::OnSelect(e);
  Shown();
}

void StatTooltipCharSel::OnDeselect(const UiEvent& e) {
  Selectable::OnDeselect(e);
  Hidden();
}

void StatTooltipCharSel::OnPointerEnter(const UiEvent& e) {
  Selectable::OnPointerEnter(e);
  Shown();
}

void StatTooltipCharSel::OnPointerExit(const UiEvent& e) {
  Selectable::OnPointerExit(e);
  Hidden();
}

void StatTooltipCharSel::OnPointerDown(const UiEvent& e) {
  if (e.focus && IsInteractable()) e.focus->SetSelected(this);
  Selectable::OnPointerDown(e);
}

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

StatTooltipCharSel* StatTooltipCharSel::Neighbour(Vec2 dir) const {
  const auto* mine = GetComponent<RectTransform>();
  const Object* sheet = object().parent();
  if (!mine || !sheet) return nullptr;
  const Vec2 from = EdgePoint(mine->screenRect(), dir);
  StatTooltipCharSel* best = nullptr;
  float bestScore = 0;
  for (Object* row : sheet->children()) {
    auto* other = row->GetComponent<StatTooltipCharSel>();
    const auto* rect = row->GetComponent<RectTransform>();
    if (!other || other == this || !rect || !other->IsInteractable()) continue;
    const Vec2 v = rect->screenRect().center() - from;
    const float ahead = Vec2::Dot(dir, v);
    // Drops rows level with the edge or behind it, which also keeps the squared length below from
    // being zero.
    if (ahead <= 0) continue;
    // Straight ahead and near beats far or off to the side.
    const float score = ahead / v.SqrLength();
    // A row 10 units straight ahead scores 10/100 = 0.1, one 20 ahead 0.05, and one 10 ahead and
    // 10 aside 10/200 = 0.05. Equal scores keep the earlier child.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

Selectable* StatTooltipCharSel::FindSelectableOnLeft(const Object*) { return Neighbour({-1, 0}); }
Selectable* StatTooltipCharSel::FindSelectableOnRight(const Object*) { return Neighbour({1, 0}); }
Selectable* StatTooltipCharSel::FindSelectableOnDown(const Object*) { return Neighbour({0, -1}); }

Selectable* StatTooltipCharSel::FindSelectableOnUp(const Object*) {
  if (StatTooltipCharSel* row = Neighbour({0, 1})) return row;
  const PlayerUISetup* ui = myPlayerUIViewer.get();
  return ui ? ui->CursorAnimalButton() : nullptr;
}

}  // namespace horde
