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
  // A limit set by someone else is left alone.
  if (f->root.get() != limitedTo_.get()) {
    limitedTo_ = nullptr;
    return;
  }
  f->root = root;
  limitedTo_ = root;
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
  for (const Handle<Selectable>& h : top->first) {
    Selectable* s = h.get();
    if (s && s->object().activeInHierarchy() && s->IsInteractable() && f->SetSelected(s)) return;
  }
}

}  // namespace horde
