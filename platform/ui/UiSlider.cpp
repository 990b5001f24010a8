/*
 * Turns presses, drags and left or right moves into one stored value and keeps the fill and handle
 * anchors in step with it. Every change goes through Set, which cleans the value, updates the
 * visuals and only then calls the listener, so a handler sees the finished state.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/ui/UiFocus.h"

namespace horde {

// The limits are ordered first, so a reversed range such as 10 to 0 still clamps.
float Slider::Clean(float v) const {
  float lo = minValue < maxValue ? minValue : maxValue;
  float hi = minValue < maxValue ? maxValue : minValue;
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = math::Round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify && onValueChanged) onValueChanged(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return math::InverseLerp(minValue, maxValue, value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) f->anchorMax.x = n;
  if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = n;
}

bool Slider::Move(MoveDirection dir, UiFocus& focus) {
  if ((dir == MoveDirection::Left || dir == MoveDirection::Right) &&
      navigation.mode != NavigationMode::Explicit && IsInteractable()) {
    // The step keeps the sign of the range: from 10 down to 0 it is -1, so right still heads for
    // maxValue.
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    float before = value_;
    SetValue(value_ + (dir == MoveDirection::Right ? step : -step));
    // At a limit the clamp leaves the value as it was, and the move counts as unused.
    return value_ != before;
  }
  return Selectable::Move(dir, focus);
}

// Left and right belong to the value unless neighbours are fixed by hand.
Selectable* Slider::FindSelectableOnLeft(const Object* scope) {
  return navigation.mode == NavigationMode::Explicit ? Selectable::FindSelectableOnLeft(scope) : nullptr;
}
Selectable* Slider::FindSelectableOnRight(const Object* scope) {
  return navigation.mode == NavigationMode::Explicit ? Selectable::FindSelectableOnRight(scope) : nullptr;
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  // The track is the fill's parent when there is one, else the slider itself.
  const RectTransform* track = nullptr;
  if (RectTransform* f = fillRect.get(); f && f->object().parent())
    track = f->object().parent()->GetComponent<RectTransform>();
  if (!track) track = GetComponent<RectTransform>();
  Vec2 local;
  if (!track || !ScreenPointToLocalPointInRectangle(*track, screenPoint, local)) return;
  Rect r = track->rect();
  if (r.width <= 0) return;
  float t = math::Clamp01((local.x - r.xMin()) / r.width);
  // A press 50 units into a track 200 wide gives t = 0.25, which is 2.5 on a range of 0 to 10.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const UiEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const UiEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace horde
