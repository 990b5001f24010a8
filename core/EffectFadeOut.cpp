/*
 * One routine times the effect from start to switch-off and launches a second one that lowers the
 * alpha meanwhile.
 */
#include "core/EffectFadeOut.h"

#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"

namespace horde {

namespace {
constexpr float kSwitchOffMargin = 0.01f;  // seconds after the fade before switching off
}  // namespace

void EffectFadeOut::Enabled() {
  // Undoes the zero alpha that an earlier fade left on this reused object.
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = Color::White();
  StartRoutine(FadeAndDisable());
}

Routine EffectFadeOut::FadeAndDisable() {
  co_await Wait(startInTime);
  if (auto* sprite = GetComponent<SpriteRenderer>()) StartRoutine(Fade(sprite));
  // Fade runs alongside this wait; the margin gives it time to finish.
  co_await Wait(fadeTime + kSwitchOffMargin);
  object().SetActive(false);
}

Routine EffectFadeOut::Fade(SpriteRenderer* sprite) {
  float elapsed = 0.0f;
  while (elapsed < fadeTime) {
    sprite->color.a = 1.0f - math::Clamp01(elapsed / fadeTime);
    elapsed += Time::deltaTime();
    co_await NextFrame();
  }
  // Also covers a fadeTime of 0, where the loop never runs.
  sprite->color.a = 0.0f;
}

}  // namespace horde
