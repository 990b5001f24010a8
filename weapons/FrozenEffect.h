// The status overlay on a frozen or confused zombie (effects 5 and 25) or on the
// business beaver: fades in over 0.1 s, holds, fades out over a tenth of the status
// duration and switches itself off. Game time throughout.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class SpriteRenderer;

class FrozenEffect : public Component {
 public:
  static constexpr float kFadeIn = 0.1f;
  static constexpr float kFadeOutShare = 0.1f;  // of the duration

  void Created() override;
  // Switches the overlay on for effectDuration seconds; 0 or less ends it at once.
  void ActivateEffectNow(float effectDuration);

  Handle<SpriteRenderer> spriteRenderer;
  float originalAlpha = 1;

 private:
  Routine EffectRoutine(float effectDuration);
  void SetAlpha(float a);
};

}  // namespace horde
