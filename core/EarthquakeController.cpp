/*
 * Writes the shake settings to the material each frame and, while a pulse runs, replaces the
 * intensity with one that falls in a straight line.
 */
#include "core/EarthquakeController.h"

#include "platform/Math.h"
#include "platform/render/Shader.h"
#include "platform/Time.h"

namespace horde {

EarthquakeController::EarthquakeController() { SetCalls(calls::kFrame); }

void EarthquakeController::WriteSteady() {
  earthquakeMaterial->SetFloat("_ToggleEffect", enableEffect ? 1.0f : 0.0f);
  earthquakeMaterial->SetFloat("_ShakeIntensity", intensity);
}

void EarthquakeController::FrameUpdate() {
  if (!earthquakeMaterial) return;
  WriteSteady();
  earthquakeMaterial->SetFloat("_ShakeSpeed", speed);
  earthquakeMaterial->SetFloat("_WaveFrequency", frequency);
  // The request is used up at once; raising it again during a pulse restarts the pulse from full
  // strength.
  if (triggerPulse) {
    triggerPulse = false;
    pulseTimer = pulseDuration;
  }
  if (pulseTimer > 0.0f) {
    // With 0.5 s left of 2 s, done is 0.75 and a quarter of the intensity is written. The test
    // avoids a division by zero if pulseDuration is set to 0 mid-pulse.
    float done = pulseDuration > 0.0f ? math::Clamp01(1.0f - pulseTimer / pulseDuration) : 1.0f;
    earthquakeMaterial->SetFloat("_ShakeIntensity", intensity * (1.0f - done));
    pulseTimer -= Time::deltaTime();
    if (pulseTimer <= 0.0f) WriteSteady();
  }
}

}  // namespace horde
