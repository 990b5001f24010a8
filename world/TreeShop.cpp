/*
 * Runs the base tree's reset, then clears the owner flag.
 */
#include "world/TreeShop.h"

namespace horde {

void TreeShop::ResetTree() {
  SpecialTree::ResetTree();
  HasOwnerOnShop = false;
}

}  // namespace horde
