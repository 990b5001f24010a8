/*
 * Dresses a pooled label and runs one routine that moves and scales it, then fades it. ShowAt
 * places the object and calls ShowDamage, which shifts that spot at random, styles the label and
 * starts AnimateTextEffect; ShowText starts the same routine without shifting or restyling. The
 * object has to be placed before either call, because the routine takes its start from the current
 * position.
 */
#include "run/HitNumbersScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EffectId.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/TextLabel.h"
#include "world/MapManager.h"

namespace horde {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void HitNumbersScript::Created() { FindLabel(); }

// The pool stores the number switched off, so its first use may come before its
// creation step: the label is looked up by whichever comes first.
void HitNumbersScript::FindLabel() {
  // One lookup only: originalColor must be the label's own colour, and a later read could pick up
  // critical red or a half-faded alpha.
  if (labelLookedUp_) return;
  labelLookedUp_ = true;
  label = GetComponent<TextLabel>();
  if (TextLabel* l = label.get()) {
    originalColor = l->color;
  } else {
    SetEnabled(false);
  }
}

void HitNumbersScript::ShowDamage(float damage, bool isCritical) {
  FindLabel();
  TextLabel* l = label.get();
  if (!l || !enabled()) return;
  object().SetActive(true);
  Random& random = GameRandom();
  const Vec3 p = object().position();
  const int dx = random.Range(kJitterXMin, kJitterXMax);
  const int dy = random.Range(kJitterYMin, kJitterYMax);
  object().SetPosition({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy), p.z});
  // The integer cast drops the decimals to_string would print for a float: 12.9 shows as 12.
  l->text = std::to_string(static_cast<long long>(std::floor(damage)));
  l->fontSize = isCritical ? critFontSize : originalFontSize;
  l->color = isCritical ? kCritColor : kNormalColor;
  StartRoutine(AnimateTextEffect(isCritical), "AnimateTextEffect");
}

void HitNumbersScript::ShowText(std::string_view text) {
  FindLabel();
  TextLabel* l = label.get();
  if (!l || !enabled()) return;
  object().SetActive(true);
  l->text = std::string(text);
  StartRoutine(AnimateTextEffect(false), "AnimateTextEffect");
}

void HitNumbersScript::ShowAt(MapManager& map, Vec3 at, float damage, bool isCritical) {
  Object* number = map.ReturnOrCreateEffect(EffectId::kDamageNumber);
  HitNumbersScript* script = number ? number->GetComponent<HitNumbersScript>() : nullptr;
  if (!script) return;
  number->SetPosition(at);
  script->ShowDamage(damage, isCritical);
}

// With the default times a start scale of 1 rises to 1.5 at 0.1 s, passes 1.15 at 0.25 s and rests
// at 0.8 from 0.4 s on. A punch time of 0 skips the first branch and its division.
float HitNumbersScript::ScaleAt(float elapsed, float s0) const {
  const float s1 = s0 * punchScaleMultiplier;
  const float e = std::min(elapsed, punchScaleTime + scaleDownTime);
  if (e < punchScaleTime) return s0 + (s1 - s0) * e / punchScaleTime;
  const float t = scaleDownTime > 0 ? std::clamp((e - punchScaleTime) / scaleDownTime, 0.0f, 1.0f) : 1.0f;
  return s1 + (kShrinkTo * s0 - s1) * t;
}

Routine HitNumbersScript::AnimateTextEffect(bool isCritical) {
  Random& random = GameRandom();
  const float d = baseMoveDistance + random.Range(-moveDistanceVariation, moveDistanceVariation);
  const int k = random.Range(kSideDriftMin, kSideDriftMax);
  const float life = baseDuration + random.Range(-durationVariation, durationVariation);
  const float fade = baseFadeOutTime + random.Range(-fadeOutVariation, fadeOutVariation);
  // Beyond 90 degrees the cosine is negative, so a number can also sink: at 135 degrees a distance
  // of 20 moves it about 14 down. Sideways drift uses the small signed k, not d.
  const float angle = random.Range(-maxAngleDeviation, maxAngleDeviation) * kDegToRad;

  const Vec3 start = object().position();
  const Vec3 target{start.x + std::sin(angle) * static_cast<float>(k), start.y + std::cos(angle) * d, start.z};
  const float s0 = isCritical ? critScaleMultiplier : 1.0f;
  object().SetLocalScale({s0, s0, s0});
  object().SetLocalEulerAngles({0, 0, 0});

  // life covers both phases; the defaults leave roughly 0.2 to 0.8 s for moving. If fade is as
  // long as life, the loop and its division are skipped and the number jumps to its target.
  const float moveTime = life - fade;
  float elapsed = 0;
  while (elapsed < moveTime) {
    elapsed += Time::deltaTime();
    const float t = std::clamp(elapsed / moveTime, 0.0f, 1.0f);
    object().SetPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, start.z});
    const float s = ScaleAt(elapsed, s0);
    object().SetLocalScale({s, s, s});
    co_await NextFrame{};
  }
  object().SetPosition(target);

  TextLabel* l = label.get();
  const Color fadeColor = l ? l->color : originalColor;
  elapsed = 0;
  while (elapsed < fade) {
    elapsed += Time::deltaTime();
    // Fetched again after each wait, since the label may have gone while the routine was
    // suspended.
    if ((l = label.get())) {
      Color c = fadeColor;
      c.a = 1 - std::clamp(elapsed / fade, 0.0f, 1.0f);
      l->color = c;
    }
    co_await NextFrame{};
  }
  // ShowText does not set a colour, so the faded alpha must be undone before the object is reused.
  // Switching off comes last, once the label and scale are restored.
  if ((l = label.get())) l->color = originalColor;
  object().SetLocalScale({1, 1, 1});
  object().SetActive(false);
}

}  // namespace horde
