/*
 * Moves a hue value back and forth and writes it to the sprite's material, once at the start and
 * then as frames pass.
 */
#include "core/ChangeHueSaturation.h"

#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"

namespace horde {

namespace {
constexpr const char* kHue = "_Hue";
}  // namespace

ChangeHueSaturation::ChangeHueSaturation() { SetCalls(calls::kAfterFrame); }

void ChangeHueSaturation::Created() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) spriteMaterial = &sprite->material();
}

void ChangeHueSaturation::Started() {
  if (spriteMaterial) spriteMaterial->SetFloat(kHue, hue);
}

void ChangeHueSaturation::AfterFrame() {
  if (hueChangeDuration <= 0.0f) return;  // a cycle of no length does not move
  // A sweep covers 2 units, hence the factor: with a duration of 4 s, a 0.02 s frame moves hue by
  // 0.01.
  float step = Time::deltaTime() * 2.0f / hueChangeDuration;
  hue += increasing ? step : -step;
  // Overshoot is dropped at the turn, so even a very long frame leaves hue within range.
  if (hue >= 1.0f) {
    hue = 1.0f;
    increasing = false;
  } else if (hue <= -1.0f) {
    hue = -1.0f;
    increasing = true;
  }
  if (spriteMaterial) spriteMaterial->SetFloat(kHue, hue);
}

}  // namespace horde
