/*
 * Combines canvas groups in two directions: one step down from a known parent state, for walks
 * over a whole tree, or upwards from a single object.
 */
#include "platform/ui/UiCanvasGroup.h"

namespace horde {

UiGroupState ChildGroupState(const UiGroupState& parent, const Object& o) {
  UiGroupState s = parent;
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    // Drops what came from the parents before this group's own values apply: a parent alpha of 0.5
    // and a group alpha of 0.5 give 0.5 here, not 0.25.
    if (g->ignoreParentGroups) s = UiGroupState{};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

UiGroupState GroupStateOf(const Object& o) {
  // Upwards: the nearest groups first, until one ignores its parents.
  UiGroupState s;
  bool stop = false;  // a group ignoring its parents was met
  for (const Object* p = &o; p; p = p->parent()) {
    for (const auto& c : p->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The group's own values still count; only the objects further up are left out.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace horde
