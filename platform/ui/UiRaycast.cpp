/*
 * Finds the topmost raycast target under a screen point by walking each canvas's object tree in
 * draw order and letting a later hit overwrite an earlier one. Frame and group state are passed
 * down the recursion, so an object costs one step instead of a climb to its root. The over-UI
 * query tries the options of open dropdowns first, then falls back to the walk without a scope.
 */
#include "platform/ui/UiRaycast.h"

#include <vector>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiGraphic.h"

namespace horde {
namespace {

struct Walk {
  Vec2 point;
  const Object* scope;
  UiRaycastHit hit;
};

void Visit(Object& o, const UiFrame& parentFrame, const UiGroupState& parentGroup, bool inScope,
           bool isRoot, Walk& w) {
  if (!o.activeInHierarchy()) return;
  if (!isRoot && o.GetComponent<Canvas>()) return;  // a nested canvas is walked on its own
  UiGroupState group = ChildGroupState(parentGroup, o);
  if (!group.blocksRaycasts || group.alpha <= 0) return;
  UiFrame frame = isRoot ? parentFrame : ChildUiFrame(parentFrame, o);
  // Once the scope object is met, its whole subtree counts. Objects above it are still walked,
  // because their frames and group states apply below them.
  inScope = inScope || &o == w.scope;
  if (inScope) {
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || !g->raycastTarget) continue;
      Affine2 inv;
      if (frame.toScreen.Inverse(inv) && frame.rect.Contains(inv.Apply(w.point))) {
        w.hit = {g, &o};  // later in draw order: on top
        break;
      }
    }
  }
  for (Object* ch : o.children()) Visit(*ch, frame, group, inScope, false, w);
}

}  // namespace

bool RaycastUi(Engine& engine, Vec2 screenPoint, const Object* scope, UiRaycastHit& hit) {
  static std::vector<Canvas*> canvases;  // reused: pointer moves allocate nothing
  Canvas::GetCanvases(engine, canvases);
  Walk w{screenPoint, scope, {}};
  for (Canvas* c : canvases) {
    Object& root = c->object();
    UiFrame frame = ComputeUiFrame(root);
    bool inScope = !scope || root.IsChildOf(scope);
    // A nested canvas is walked as a root, so the group state above it has to be fetched here.
    UiGroupState above = root.parent() ? GroupStateOf(*root.parent()) : UiGroupState{};
    Visit(root, frame, above, inScope, true, w);
  }
  hit = w.hit;
  return hit.graphic != nullptr;
}

bool IsPointerOverUi(Engine& engine, Vec2 screenPoint) {
  for (UiFocus* f : UiFocus::All())
    if (&f->engine() == &engine)
      if (Dropdown* d = f->openDropdown(); d && d->OptionAt(screenPoint) >= 0) return true;
  UiRaycastHit hit;
  return RaycastUi(engine, screenPoint, nullptr, hit);
}

}  // namespace horde
