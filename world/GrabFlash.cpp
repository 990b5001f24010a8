/*
 * Enabled puts the sprite in its start state, then starts two independent routines: one drives
 * scale and alpha frame by frame, the other ends the flash by deactivating the object.
 */
#include "world/GrabFlash.h"

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"

namespace horde {

void GrabFlash::Created() { sprite_ = GetComponent<SpriteRenderer>(); }

void GrabFlash::Enabled() {
  Apply(1, 1);
  ShowParts();
  StartRoutine(StartEffect(), "StartEffect");
  StartRoutine(SwitchOff(), "SwitchOff");
}

void GrabFlash::Apply(float scale, float alpha) {
  object().SetLocalScale({scale, scale, scale});
  if (SpriteRenderer* s = sprite_.get()) s->color = Color{1, 1, 1, alpha};
}

Routine GrabFlash::StartEffect() {
  const float endScale = isToGrab ? kGrabScale : kDissolveScale;
  // The value for the elapsed time first, then the time moves on.
  for (float t = 0; t < kEffectTime; t += Time::deltaTime()) {
    const float k = math::Clamp01(t / kEffectTime);
    // Halfway, at 0.15 s, a collection flash stands at scale 1.4 and alpha 0.5.
    Apply(1 + (endScale - 1) * k, 1 - k);
    co_await NextFrame{};
  }
  // The loop stops before k reaches 1, so the exact end state is set here.
  Apply(endScale, 0);
}

Routine GrabFlash::SwitchOff() {
  co_await Wait{kLifeTime};
  object().SetActive(false);
}

}  // namespace horde
