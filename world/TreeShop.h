// The tree shop (effect 95, tag "treeShop"), placed away from the tree where the
// business beaver waited once a player accepts its chat. Its panel opens only once the
// beaver has reached it (HasOwnerOnShop); until then a bump only knocks. It starts
// without its owner every time it is switched on.
#pragma once

#include "world/SpecialTree.h"

namespace horde {

class TreeShop : public SpecialTree {
 public:
  void Enabled() override { ResetTree(); }
  void ResetTree() override;
  void SetOwnerOnShop(bool value) { HasOwnerOnShop = value; }
  bool GetOwnerOnShop() const { return HasOwnerOnShop; }

  bool HasOwnerOnShop = false;
};

}  // namespace horde
