/*
 * Routes one player's navigation, submit, cancel and pointer input to widgets. Each input call
 * first asks AcceptsInput, then offers the input to an open drop-down list, and otherwise passes
 * it to the selected widget or to the object found under the pointer. Handlers run in the middle
 * of these methods and may change selection, hover or the open list, so state is updated in a
 * deliberate order around each event. Contexts of all engines share one registry, which lookups
 * filter by engine.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiInputModule.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiSelectable.h"

namespace horde {
namespace {
// Created at first use, so it exists before the first context registers, whatever the order of
// static initialisation.
std::vector<UiFocus*>& Registry() {
  static std::vector<UiFocus*> all;
  return all;
}

// Names the pressing device for the handlers of one press, then restores the last.
class PressBy {
 public:
  // before_ copies the slot before the body overwrites it. If a handler starts another press, the
  // inner object gives the outer device back on leaving, not null.
  PressBy(InputDevice*& slot, InputDevice* by) : slot_(slot), before_(slot) { slot_ = by; }
  ~PressBy() { slot_ = before_; }
  PressBy(const PressBy&) = delete;
  PressBy& operator=(const PressBy&) = delete;

 private:
  InputDevice*& slot_;
  InputDevice* before_;
};
}  // namespace

UiFocus::UiFocus() { Registry().push_back(this); }
UiFocus::~UiFocus() { std::erase(Registry(), this); }
const std::vector<UiFocus*>& UiFocus::All() { return Registry(); }

UiFocus* UiFocus::ForPlayer(Engine& engine, int index) {
  for (UiFocus* f : Registry())
    if (&f->engine() == &engine && f->playerIndex == index) return f;
  return nullptr;
}

Selectable* UiFocus::selected() const { return selected_.get(); }
Dropdown* UiFocus::openDropdown() const { return open_.get(); }

Object* UiFocus::selectedObject() const {
  Selectable* s = selected();
  return s ? &s->object() : nullptr;
}

bool UiFocus::InScope(const Object& o) const {
  const Object* r = root.get();
  return !r || &o == r || o.IsChildOf(r);
}

bool UiFocus::AcceptsInput() const {
  return isActiveAndEnabled() && UiInputModule::IsProcessing(engine());
}

UiEvent UiFocus::MakeEvent(Vec2 position, MoveDirection dir) {
  UiEvent e;
  e.focus = this;
  e.playerIndex = playerIndex;
  e.position = position;
  e.moveDir = dir;
  return e;
}

bool UiFocus::SetSelected(Selectable* s) {
  Selectable* old = selected();
  // Selecting the current widget again succeeds without events or checks, even from inside a
  // select handler.
  if (s == old) return true;
  if (selecting_) {
    log::Warning("UiFocus: player {} selected a widget while a selection was under way; ignored.",
                 playerIndex);
    return false;
  }
  if (s && (!s->IsInteractable() || !InScope(s->object()))) return false;
  // Until this is reset, a SetSelected call from a handler for another widget is refused, which
  // keeps deselect and select events in pairs.
  selecting_ = true;
  UiEvent e = MakeEvent(pointer_);
  // The old widget still reads as selected while it hears of its deselection.
  if (old) SendUiEvent(old->object(), &UiEventHandler::OnDeselect, e);
  selected_ = s;
  // Waits until selected_ has changed, so that the old widget no longer finds itself selected.
  if (old) old->RefreshState();
  if (s) SendUiEvent(s->object(), &UiEventHandler::OnSelect, e);
  selecting_ = false;
  return true;
}

bool UiFocus::Navigate(MoveDirection dir) {
  if (!AcceptsInput() || dir == MoveDirection::None) return false;
  if (Dropdown* d = openDropdown()) return d->Move(dir, *this);
  Selectable* cur = selected();
  // A selected widget that has been switched off cannot lead anywhere, so navigation starts over
  // at firstSelected. The test against cur is needed because SetSelected returns true for the same
  // widget, which would report a change that did not happen.
  if (!cur || !cur->isActiveAndEnabled()) {
    Selectable* first = firstSelected.get();
    return first && first != cur && SetSelected(first);
  }
  return cur->Move(dir, *this);
}

bool UiFocus::Submit(InputDevice* by) {
  if (!AcceptsInput()) return false;
  // An open list takes the submit even when a different widget is selected, so the press confirms
  // the highlighted option.
  Selectable* cur = openDropdown() ? openDropdown() : selected();
  if (!cur || !cur->IsInteractable()) return false;
  PressBy press(pressDevice_, by);
  SendUiEvent(cur->object(), &UiEventHandler::OnSubmit, MakeEvent(pointer_));
  return true;
}

void UiFocus::Cancel() {
  if (!AcceptsInput()) return;
  if (Dropdown* d = openDropdown()) {  // an open list takes the cancel for itself
    d->Hide();
    listCancelled_ = true;
    listCancelFrame_ = engine().frameCount();
    return;
  }
  if (Selectable* cur = selected())
    SendUiEvent(cur->object(), &UiEventHandler::OnCancel, MakeEvent(pointer_));
  if (onCancel) onCancel();
}

bool UiFocus::CancelClosedListThisFrame() const {
  // The frame number makes the flag expire by itself. listCancelled_ is still needed because
  // listCancelFrame_ starts at 0, which would look like a cancel in frame 0.
  return listCancelled_ && listCancelFrame_ == engine().frameCount();
}

void UiFocus::SetHover(Object* target) {
  Object* old = hover_.get();
  if (old == target) return;
  UiEvent e = MakeEvent(pointer_);
  // Set before the events go out, so both handlers already see the new target in hoveredObject.
  hover_ = target;
  if (old) SendUiEvent(*old, &UiEventHandler::OnPointerExit, e);
  if (target) SendUiEvent(*target, &UiEventHandler::OnPointerEnter, e);
}

void UiFocus::PointerMove(Vec2 p) {
  if (!AcceptsInput()) return;
  pointer_ = p;
  if (Dropdown* d = openDropdown(); d && d->ListPointerMove(p)) {
    // The list covers what lies beneath it, so the widget there loses its hover, and a pressed
    // target gets no drag.
    SetHover(nullptr);
    return;
  }
  UiRaycastHit hit;
  Object* target = RaycastUi(engine(), p, root.get(), hit) ? FindUiEventTarget(hit.object) : nullptr;
  SetHover(target);
  if (Object* pressed = press_.get()) SendUiEvent(*pressed, &UiEventHandler::OnDrag, MakeEvent(p));
}

void UiFocus::PointerDown(Vec2 p) {
  if (!AcceptsInput()) return;
  if (Dropdown* d = openDropdown()) {
    // A press taken by the list returns before PointerMove, so the position is stored here.
    pointer_ = p;
    if (d->ListPointerDown(p)) return;
  }
  // Brings hover_ up to date for p, since the press may land where no move was reported before.
  PointerMove(p);
  Object* target = hover_.get();
  // A press on anything that is not the selected widget drops the selection; a
  // selectable under the pointer then selects itself.
  Selectable* sel = selected();
  // Runs before OnPointerDown, so a widget that selects itself there is not cleared again.
  if (sel && (!target || &sel->object() != target)) SetSelected(nullptr);
  press_ = target;
  if (target) SendUiEvent(*target, &UiEventHandler::OnPointerDown, MakeEvent(p));
}

void UiFocus::PointerUp(Vec2 p, InputDevice* by) {
  if (!AcceptsInput()) return;
  // Settles what lies under the release point, and sends the pressed target a last drag, before
  // the press ends.
  PointerMove(p);
  Object* pressed = press_.get();
  // Cleared before the handlers run: if one of them disables this context, ReleasePointer finds no
  // press and sends no second OnPointerUp.
  press_ = nullptr;
  if (!pressed) return;
  PressBy press(pressDevice_, by);
  UiEvent e = MakeEvent(p);
  SendUiEvent(*pressed, &UiEventHandler::OnPointerUp, e);
  // Read after OnPointerUp, whose handler may have changed the hover. Pressing one widget and
  // releasing over another gives the first its release but no click.
  if (hover_.get() == pressed) SendUiEvent(*pressed, &UiEventHandler::OnPointerClick, e);
}

// Ends a press without a click. It does not ask AcceptsInput, because it has to work while the
// context is being disabled.
void UiFocus::ReleasePointer() {
  UiEvent e = MakeEvent(pointer_);
  if (Object* pressed = press_.get()) {
    press_ = nullptr;
    SendUiEvent(*pressed, &UiEventHandler::OnPointerUp, e);
  }
  SetHover(nullptr);
}

void UiFocus::Enabled() {
  if (!selected() && firstSelected) SetSelected(firstSelected.get());
}

void UiFocus::Disabled() {
  // The pointer lets go (no button stays pressed); the selection stays for when
  // the context is switched on again.
  ReleasePointer();
  if (Dropdown* d = openDropdown()) d->Hide();
}

void UiFocus::Destroyed() {
  // No notices from a context going away; the canvas refresh recolours the widget.
  selected_ = nullptr;
}

}  // namespace horde
