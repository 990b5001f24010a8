// The entrance of the tree shop (a trigger on the shop tree's first child): a
// following business beaver that reaches it stops following its player and heads
// into the shop tree.
#pragma once

#include "platform/Component.h"

namespace horde {

class TreeShopEntrance : public Component {
 public:
  void OnTriggerEnter(const Contact& c) override;
};

}  // namespace horde
