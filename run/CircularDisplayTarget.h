// A blinking marker: each time it is switched on its sprite blinks for blinkDuration
// seconds of game time, flipping every blinkInterval, then the object switches
// itself off. A bad interval or duration (0 or less) ends it at once.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class SpriteRenderer;

class CircularDisplayTarget : public Component {
 public:
  float blinkDuration = 1;
  float blinkInterval = 0.2f;
  Handle<SpriteRenderer> spriteRenderer;  // on this object, looked up when created

  void Created() override;
  void Enabled() override;
  Routine SetTargetDisplay();
};

}  // namespace horde
