/*
 * Keeps the visual state of selectable widgets and finds the neighbour that a navigation step
 * leads to. Live widgets stand in one shared list, which the directional search scans. Pointer
 * events, flashes and the interactable setter change counters or flags and then call RefreshState,
 * which picks one state by priority and tints the target graphic, at once or through a fade
 * routine. The selection itself lives in the focus contexts; this code asks them about it or
 * requests a change.
 */
#include "platform/ui/UiSelectable.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiFocus.h"

namespace horde {
namespace {
// Created on first use, so a widget constructed during static initialisation finds it ready.
// Widgets of different engines share the list, which is why FindSelectable compares engines.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> all;
  return all;
}

Rect ScreenBounds(const Object& o) {
  if (const auto* rt = o.GetComponent<RectTransform>()) return rt->screenRect();
  Vec2 p = ComputeUiFrame(o).toScreen.t;
  return {p.x, p.y, 0, 0};
}

// The point of r's edge that dir points at from its centre.
Vec2 PointOnRectEdge(const Rect& r, Vec2 dir) {
  // Dividing by the larger component stretches dir to the border of a square: (0.5, 0.25) becomes
  // (1, 0.5), which on a 100 x 40 rectangle is the point (50, 10) from the centre.
  float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
  if (m <= 0) return r.center();
  dir = dir / m;
  return r.center() + Vec2{r.width * dir.x * 0.5f, r.height * dir.y * 0.5f};
}

bool InScope(const Object& o, const Object* scope) {
  return !scope || &o == scope || o.IsChildOf(scope);
}
}  // namespace

Selectable::Selectable() { Registry().push_back(this); }
Selectable::~Selectable() { std::erase(Registry(), this); }
const std::vector<Selectable*>& Selectable::All() { return Registry(); }

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && GroupStateOf(object()).interactable;
}

bool Selectable::IsSelectedByAny() const {
  for (UiFocus* f : UiFocus::All())
    if (f->selected() == this) return true;
  return false;
}

Selectable* Selectable::FindSelectable(Vec2 dir, const Object* scope) const {
  dir = dir.Normalized();
  if (dir.SqrLength() == 0) return nullptr;
  // Distances run from this widget's edge to the other's centre, so a wide widget does not make
  // its neighbours seem farther away.
  Vec2 from = PointOnRectEdge(ScreenBounds(object()), dir);
  float best = 0;
  Selectable* bestSel = nullptr;
  for (Selectable* s : Registry()) {
    if (s == this || &s->engine() != &engine()) continue;
    if (s->navigation.mode == NavigationMode::None || !s->IsInteractable()) continue;
    if (!InScope(s->object(), scope)) continue;
    Vec2 v = ScreenBounds(s->object()).center() - from;
    float dot = Vec2::Dot(dir, v);
    // This also skips a centre exactly at the starting point, which would make the division below
    // 0 / 0.
    if (dot <= 0) continue;  // behind or beside
    // Straight ahead and near beats far or off to the side.
    float score = dot / v.SqrLength();
    // The score is the cosine of the angle divided by the distance. Going right, a centre at (100,
    // 0) scores 0.01, while (200, 0) and (100, 100) both score 0.005. On a tie the widget
    // registered earlier stays.
    if (score > best) {
      best = score;
      bestSel = s;
    }
  }
  return bestSel;
}

Selectable* Selectable::FindSelectableOnLeft(const Object* scope) {
  // An explicit link is returned as set, possibly null, without the scope and interactable checks
  // of the search; the other three directions do the same.
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.get();
  if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal)
    return FindSelectable({-1, 0}, scope);
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight(const Object* scope) {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.get();
  if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Horizontal)
    return FindSelectable({1, 0}, scope);
  return nullptr;
}
Selectable* Selectable::FindSelectableOnUp(const Object* scope) {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
  if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical)
    return FindSelectable({0, 1}, scope);
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown(const Object* scope) {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
  if (navigation.mode == NavigationMode::Automatic || navigation.mode == NavigationMode::Vertical)
    return FindSelectable({0, -1}, scope);
  return nullptr;
}

bool Selectable::Move(MoveDirection dir, UiFocus& focus) {
  const Object* scope = focus.root.get();
  Selectable* next = nullptr;
  switch (dir) {
    case MoveDirection::Left: next = FindSelectableOnLeft(scope); break;
    case MoveDirection::Right: next = FindSelectableOnRight(scope); break;
    case MoveDirection::Up: next = FindSelectableOnUp(scope); break;
    case MoveDirection::Down: next = FindSelectableOnDown(scope); break;
    case MoveDirection::None: break;
  }
  // A neighbour that cannot be selected (not interactable, inactive, another
  // player's) keeps the focus where it is.
  return next && next != this && focus.SetSelected(next);
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

Color Selectable::StateColor(SelectionState s) const {
  Color c = colors.normalColor;
  switch (s) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  // The multiplier scales alpha as well: with 2, a colour of 0.3 and alpha 0.5 becomes 0.6 and
  // alpha 1.
  float m = colors.colorMultiplier;
  return {math::Clamp01(c.r * m), math::Clamp01(c.g * m), math::Clamp01(c.b * m), math::Clamp01(c.a * m)};
}

void Selectable::RefreshState(bool instant) {
  // The order of the tests is the priority: a widget both hovered and selected shows as selected,
  // and one that is not interactable shows as disabled even while pressed.
  SelectionState s = SelectionState::Normal;
  if (!IsInteractable()) s = SelectionState::Disabled;
  else if (pressed_ > 0 || flash_) s = SelectionState::Pressed;
  else if (IsSelectedByAny()) s = SelectionState::Selected;
  else if (hover_ > 0) s = SelectionState::Highlighted;
  // stateShown_ is false until a state has been applied, so the first call goes through even when
  // the state equals the initial one.
  if (s == state_ && stateShown_ && !instant) return;
  state_ = s;
  stateShown_ = true;
  Graphic* g = Target();
  if (!g) return;
  Color to = StateColor(s);
  // The old fade has to stop first, or two routines would write the tint in turn. The new one
  // starts from the tint reached so far, so an interrupted fade does not jump.
  StopRoutine(fade_);
  if (instant || colors.fadeDuration <= 0 || !object().activeInHierarchy()) {
    g->SetTint(to);
    return;
  }
  fade_ = StartRoutine(FadeTint(g, g->tint(), to, colors.fadeDuration));
}

Routine Selectable::FadeTint(Graphic* g, Color from, Color to, float duration) {
  // Real time: menus fade while the game stands at time scale 0.
  Handle<Graphic> target = g;
  double start = engine().realTime();
  while (true) {
    co_await NextFrame{};
    if (!target) co_return;
    float t = math::Clamp01(static_cast<float>((engine().realTime() - start) / duration));
    target->SetTint(Color::Lerp(from, to, t));
    if (t >= 1.0f) co_return;
  }
}

void Selectable::FlashPressed() {
  if (!object().activeInHierarchy()) return;
  flash_ = true;
  RefreshState();
  // A second flash cancels the end of the first, so the pressed look lasts a full fadeDuration
  // from the latest call.
  StopRoutine(flashEnd_);
  flashEnd_ = StartRoutine(EndFlash(colors.fadeDuration));
}

Routine Selectable::EndFlash(float seconds) {
  co_await WaitReal{seconds};
  flash_ = false;
  RefreshState();
}

void Selectable::Disabled() {
  // The counts restart at zero, so that a widget disabled under a pointer does not come back
  // hovered or pressed. Clearing stateShown_ makes the next refresh apply its colour even if the
  // state is unchanged.
  hover_ = pressed_ = 0;
  flash_ = false;
  stateShown_ = false;
}

void Selectable::OnPointerEnter(const UiEvent&) {
  // A count, not a flag: with two pointers on the widget, one leaving keeps the highlight.
  ++hover_;
  RefreshState();
}
void Selectable::OnPointerExit(const UiEvent&) {
  // An exit that arrives after Disabled has reset the count must not take it to -1, or the next
  // enter would only bring it back to 0 and show no highlight.
  hover_ = std::max(0, hover_ - 1);
  RefreshState();
}
void Selectable::OnPointerDown(const UiEvent& e) {
  if (!IsInteractable()) return;
  // A widget with navigation mode None can be pressed without taking the selection.
  if (e.focus && navigation.mode != NavigationMode::None) e.focus->SetSelected(this);
  ++pressed_;
  RefreshState();
}
void Selectable::OnPointerUp(const UiEvent&) {
  // A press that was refused while not interactable was never counted, so its release can find the
  // count at 0 already.
  pressed_ = std::max(0, pressed_ - 1);
  RefreshState();
}

}  // namespace horde
