/*
 * Each frame the last shown panel in the list becomes the root of the shared focus, and a button
 * inside it is selected if needed. The first limit saves the root it finds, and a switch between
 * panels keeps that saved root. It comes back once no panel is shown or the component is disabled.
 */
#include "menus/OverlayFocus.h"

#include "platform/Engine.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSelectable.h"

namespace horde {

OverlayFocus::OverlayFocus() { SetCalls(calls::kFrame); }

void OverlayFocus::Disabled() { Limit(nullptr); }

void OverlayFocus::Limit(Object* root) {
  UiFocus* f = focus.get();
  if (!f) return;
  if (limitedTo_ && f->root.get() != limitedTo_.get()) {
    // Someone else limited the focus since: theirs stands.
    limitedTo_ = nullptr;
    return;
  }
  if (!limitedTo_) before_ = f->root;
  f->root = root ? Handle<Object>(root) : before_;  // released: the limit from before comes back
  limitedTo_ = root;
  if (!root) before_ = nullptr;
}

void OverlayFocus::FrameUpdate() {
  UiFocus* f = focus.get();
  if (!f) return;
  const Overlay* top = nullptr;
  for (const Overlay& o : overlays)
    if (o.panel && o.panel->activeInHierarchy()) top = &o;
  if (!top) {
    if (limitedTo_) Limit(nullptr);
    return;
  }
  Object* panel = top->panel.get();
  if (limitedTo_.get() != panel) Limit(panel);
  const Object* selected = f->selectedObject();
  const bool inside = selected && selected->activeInHierarchy() && (selected == panel || selected->IsChildOf(panel));
  if (inside) {
    const Selectable* s = f->selected();
    if (s && s->IsInteractable()) return;
  }
  // A button that SetSelected refuses is passed over for the next one; if none takes, the next
  // frame tries again.
  for (const Handle<Selectable>& h : top->first) {
    Selectable* s = h.get();
    if (s && s->object().activeInHierarchy() && s->IsInteractable() && f->SetSelected(s)) return;
  }
}

}  // namespace horde
