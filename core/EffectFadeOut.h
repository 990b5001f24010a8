// A pooled sprite that, each time it is switched on, shows opaque white, waits,
// fades out and switches itself off, which hands it back to the effect pool.
// Game time throughout.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace horde {

class SpriteRenderer;

class EffectFadeOut : public Component {
 public:
  float startInTime = 0.0f;  // seconds shown opaque before the fade starts
  float fadeTime = 0.0f;     // seconds of the fade

  void Enabled() override;

 private:
  Routine FadeAndDisable();
  Routine Fade(SpriteRenderer* sprite);
};

}  // namespace horde
