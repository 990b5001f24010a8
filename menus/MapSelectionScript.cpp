/*
 * Slides the button's eyes picture between its resting place, recorded in Created, and the map's
 * eye point. Focus changes stop the running routine first, so two moves never pull at the same
 * picture.
 */
#include "menus/MapSelectionScript.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Time.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

namespace {
RectTransform* EyesOf(Object& button) {
  Object* eyes = button.GetChild(MapSelectionScript::kEyesChild);
  return eyes ? eyes->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void MapSelectionScript::Created() {
  if (const RectTransform* eyes = EyesOf(object())) initialPosEyes = eyes->anchoredPosition;
}

void MapSelectionScript::OnSelect(const UiEvent&) {
  if (GameManager* gm = manager.get()) gm->SetMapSelection(mapSelection);
  StopAllRoutines();
  // Map 1 uses entry 0; a number outside the table moves nothing.
  if (KnownMap()) MoveEyes(kEyePoints[static_cast<size_t>(mapSelection - 1)]);
}

void MapSelectionScript::OnDeselect(const UiEvent&) {
  StopAllRoutines();
  if (KnownMap()) MoveEyes(initialPosEyes);
}

void MapSelectionScript::MoveEyes(Vec2 target) {
  if (RectTransform* eyes = EyesOf(object())) StartRoutine(MoveToPositionRoutine(eyes, target, kEyeMoveSeconds));
}

Routine MapSelectionScript::MoveToPositionRoutine(Handle<RectTransform> rect, Vec2 target, float duration) {
  RectTransform* r = rect.get();
  if (!r) co_return;
  if (duration <= 0) {
    r->anchoredPosition = target;
    co_return;
  }
  const Vec2 start = r->anchoredPosition;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::unscaledDeltaTime();
    // With 0.2 s frames and a 0.3 s move, t is 0.67, then 1.33 clamped to 1, so the eyes never
    // overshoot.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Looked up again after each wait, since the picture may have been destroyed in between.
    r = rect.get();
    if (!r) co_return;
    r->anchoredPosition = start + (target - start) * t;
    co_await NextFrame();
  }
  if ((r = rect.get())) r->anchoredPosition = target;
}

}  // namespace horde
