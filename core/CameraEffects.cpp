/*
 * Looks up or adds three overrides in the volume profile once, keeps raw pointers to them, and
 * changes their parameters afterwards. The start and stop calls each launch one AnimateOverride
 * run on a single parameter, which gets a new value every frame until the duration is over.
 * isInitialized guards the calls that use the pointers without testing them, and turns true only
 * after all three are set.
 */
#include "core/CameraEffects.h"

#include "platform/Math.h"
#include "platform/Time.h"

namespace horde {

void CameraEffects::Created() {
  // Without a profile isInitialized stays false, so the start, stop and grey-scale calls return
  // before they reach the null pointers.
  if (!profile) return;
  chromaticAberration = profile->TryGet<ChromaticAberration>();
  if (!chromaticAberration) chromaticAberration = &profile->Add<ChromaticAberration>();
  chromaticAberration->active = true;
  chromaticAberration->intensity.Override(0.0f);

  lensDistortion = profile->TryGet<LensDistortion>();
  if (!lensDistortion) lensDistortion = &profile->Add<LensDistortion>();
  lensDistortion->active = true;
  lensDistortion->intensity.Override(0.0f);

  colorAdjustments = profile->TryGet<ColorAdjustments>();
  if (!colorAdjustments) colorAdjustments = &profile->Add<ColorAdjustments>();
  colorAdjustments->active = true;
  colorAdjustments->saturation.Override(0.0f);
  isInitialized = true;
}

Routine CameraEffects::AnimateOverride(FloatParameter* intensity, float duration, float startValue,
                                       float endValue) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    // Clamped because the last frame usually overshoots: 1.01 s elapsed of a 1 s animation enters
    // the curve as 1.
    float t = curve(math::Clamp01(elapsed / duration));
    intensity->Override(startValue + (endValue - startValue) * t);
    co_await NextFrame();
  }
  // Lands on the exact end value whatever the curve gives at 1, and is the only write when
  // duration is 0 or less.
  intensity->Override(endValue);
}

void CameraEffects::StartPillEffects() {
  if (!isInitialized) return;
  StartRoutine(AnimateOverride(&chromaticAberration->intensity, durationChromaticAberration, 0.0f,
                               kPillsAberration));
}

void CameraEffects::StopPillEffects() {
  if (!isInitialized) return;
  StartRoutine(AnimateOverride(&chromaticAberration->intensity, durationChromaticAberration,
                               kPillsAberration, 0.0f));
}

void CameraEffects::StartLensDistortion() {
  if (!isInitialized) return;
  StartRoutine(AnimateOverride(&lensDistortion->intensity, durationLensDistortion, 0.0f,
                               kAdrenalineDistortion));
}

void CameraEffects::StopLensDistortion() {
  if (!isInitialized) return;
  StartRoutine(AnimateOverride(&lensDistortion->intensity, durationLensDistortion,
                               kAdrenalineDistortion, 0.0f));
}

void CameraEffects::StopAllCameraEffects() {
  StopAllRoutines();
  if (lensDistortion) lensDistortion->intensity.Override(0.0f);
  if (chromaticAberration) chromaticAberration->intensity.Override(0.0f);
}

void CameraEffects::SetGrayscale(float v) {
  if (!isInitialized) return;
  // 0.25 gives -25; from 1 upwards the result stays at -100.
  colorAdjustments->saturation.Override(-100.0f * math::Clamp01(v));
}

}  // namespace horde
