/*
 * Registers the blink under a name on creation and starts it by that name at each enabling.
 */
#include "run/CircularDisplayTarget.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace horde {

void CircularDisplayTarget::Created() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  DefineRoutine("SetTargetDisplay", [this] { return SetTargetDisplay(); });
}

void CircularDisplayTarget::Enabled() { StartRoutine("SetTargetDisplay"); }

Routine CircularDisplayTarget::SetTargetDisplay() {
  if (!(blinkInterval > 0) || !(blinkDuration > 0)) {
    // A zero interval would flip forever within one moment.
    log::Warning("CircularDisplayTarget: blink interval and duration must be above 0; switched off");
    object().SetActive(false);
    co_return;
  }
  bool visible = true;
  if (SpriteRenderer* s = spriteRenderer.get()) s->SetEnabled(true);
  float counted = 0;
  // The first pass hides the sprite straight away. Time is counted in whole nominal intervals, so
  // the end can overshoot: duration 1 with interval 0.4 counts 0.4, 0.8, 1.2 and stops after three
  // flips.
  while (counted < blinkDuration) {
    visible = !visible;
    if (SpriteRenderer* s = spriteRenderer.get()) s->SetEnabled(visible);
    co_await Wait{blinkInterval};
    counted += blinkInterval;
  }
  object().SetActive(false);
}

}  // namespace horde
