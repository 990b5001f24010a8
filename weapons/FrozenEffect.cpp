/*
 * Drives the alpha of one sprite through fade in, hold and fade out in a single routine, which
 * finally switches the object off. Both fades scale the alpha read from the sprite at creation, so
 * a half-transparent overlay peaks at its own strength.
 */
#include "weapons/FrozenEffect.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"

namespace horde {

void FrozenEffect::Created() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  if (const SpriteRenderer* s = spriteRenderer.get()) originalAlpha = s->color.a;
}

void FrozenEffect::SetAlpha(float a) {
  if (SpriteRenderer* s = spriteRenderer.get()) s->color.a = a;
}

void FrozenEffect::ActivateEffectNow(float effectDuration) {
  object().SetActive(true);
  // A status without a length shows nothing (and never divides by it).
  if (!(effectDuration > 0)) {
    SetAlpha(0);
    object().SetActive(false);
    return;
  }
  StartRoutine(EffectRoutine(effectDuration), "EffectRoutine");
}

Routine FrozenEffect::EffectRoutine(float effectDuration) {
  const float fadeOut = effectDuration * kFadeOutShare;
  // For 2 s this leaves 1.7 s between 0.1 s in and 0.2 s out; below about 0.11 s it goes negative,
  // hence the clamp at the wait.
  const float hold = effectDuration - (fadeOut + kFadeIn);
  float elapsed = 0;
  while (elapsed < kFadeIn) {
    elapsed += Time::deltaTime();
    SetAlpha(originalAlpha * math::Clamp01(elapsed / kFadeIn));
    co_await NextFrame{};
  }
  co_await Wait{std::max(hold, 0.0f)};
  elapsed = 0;
  while (elapsed < fadeOut) {
    elapsed += Time::deltaTime();
    SetAlpha(originalAlpha * (1 - math::Clamp01(elapsed / fadeOut)));
    co_await NextFrame{};
  }
  SetAlpha(0);
  object().SetActive(false);
}

}  // namespace horde
