// A selectable whose four navigation neighbours can be fixed by hand in the scene
// data; a direction without one navigates automatically.
#pragma once

#include "platform/Handle.h"
#include "platform/ui/UiSelectable.h"

namespace horde {

class CustomSelectable : public Selectable {
 public:
  Handle<Selectable> upSelectable, downSelectable, leftSelectable, rightSelectable;

  Selectable* FindSelectableOnLeft(const Object* scope) override {
    return leftSelectable ? leftSelectable.get() : Selectable::FindSelectableOnLeft(scope);
  }
  Selectable* FindSelectableOnRight(const Object* scope) override {
    return rightSelectable ? rightSelectable.get() : Selectable::FindSelectableOnRight(scope);
  }
  Selectable* FindSelectableOnUp(const Object* scope) override {
    return upSelectable ? upSelectable.get() : Selectable::FindSelectableOnUp(scope);
  }
  Selectable* FindSelectableOnDown(const Object* scope) override {
    return downSelectable ? downSelectable.get() : Selectable::FindSelectableOnDown(scope);
  }
};

}  // namespace horde
