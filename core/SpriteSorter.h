// Draw order from the height on screen: each physics step the object's sprite
// sorts at -100 x y (float) rounded half to even, a finer scale than the actors'
// -5 x y. On a map reaching +-4,220 the order stays within +-422,000.
#pragma once

#include "platform/Component.h"

namespace horde {

class SpriteRenderer;

class SpriteSorter : public Component {
 public:
  static constexpr float kOrderPerUnit = -100.0f;

  SpriteSorter();

  SpriteRenderer* spriteRenderer = nullptr;  // the object's sprite, taken before the first frame

  void Started() override;
  void PhysicsStep() override;
};

}  // namespace horde
