// A group over a widget subtree: its alpha multiplies every graphic below, and it
// can make the subtree non-interactable or transparent to the pointer. Groups
// nest (alphas multiply, the flags combine with and) unless ignoreParentGroups.
#pragma once

#include "platform/Component.h"

namespace horde {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;         // 0 to 1
  bool interactable = true;   // false: no selectable below can be selected or pressed
  bool blocksRaycasts = true; // false: the pointer passes through the subtree
  bool ignoreParentGroups = false;
};

// What the groups above an object (itself included) allow. Disabled groups count
// for nothing.
struct UiGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The groups of o and every parent, combined.
UiGroupState GroupStateOf(const Object& o);
// parent combined with the groups on o alone (one step of a top-down walk).
UiGroupState ChildGroupState(const UiGroupState& parent, const Object& o);

}  // namespace horde
