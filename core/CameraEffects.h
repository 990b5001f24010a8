// The boosts' and the grey-scale option's screen effects on the main camera:
// chromatic aberration (pills), lens distortion (adrenaline) and colour
// saturation (grey scale), written into the camera's post-processing profile.
// The two animations run in game time, so they stand still while the game does.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/RenderPipeline.h"
#include "platform/Routine.h"

namespace horde {

class CameraEffects : public Component {
 public:
  static constexpr float kPillsAberration = 1.0f;         // chromatic-aberration peak
  static constexpr float kAdrenalineDistortion = -0.4f;   // lens-distortion peak

  std::shared_ptr<VolumeProfile> profile;   // scene data: the camera's volume profile
  float durationChromaticAberration = 1.0f;  // seconds of one animation
  float durationLensDistortion = 1.0f;       // seconds of one animation
  float (*curve)(float) = &math::EaseInOut;  // elapsed fraction -> blend fraction

  // Taken from the profile (or added to it) when initialised.
  ChromaticAberration* chromaticAberration = nullptr;
  LensDistortion* lensDistortion = nullptr;
  ColorAdjustments* colorAdjustments = nullptr;
  bool isInitialized = false;

  // Puts the three overrides in place, at 0. Done at creation rather than before
  // the first frame, so a start step elsewhere (the settings applying the stored
  // grey scale) never finds the effects uninitialised.
  void Created() override;

  void StartPillEffects();     // chromatic aberration 0 -> 1
  void StopPillEffects();      // chromatic aberration 1 -> 0
  void StartLensDistortion();  // lens distortion 0 -> -0.4
  void StopLensDistortion();   // lens distortion -0.4 -> 0
  // Both intensities to 0 at once, and the running animations stopped so they
  // cannot write their values back afterwards.
  void StopAllCameraEffects();
  // Colour saturation = -100 x clamp(v, 0, 1); nothing before initialisation.
  void SetGrayscale(float v);

 private:
  Routine AnimateOverride(FloatParameter* intensity, float duration, float startValue, float endValue);
};

}  // namespace horde
