/*
 * Polls the particle system on its object each frame and switches the object off once the
 * particles have been alive and no longer are.
 */
#include "weapons/EffectParticlesEnd.h"

#include "platform/render/ParticleSystem.h"

namespace horde {

EffectParticlesEnd::EffectParticlesEnd() { SetCalls(calls::kFrame); }

void EffectParticlesEnd::Enabled() {
  if (!particles_) particles_ = GetComponent<ParticleSystem>();
  // Without this reset a reused effect could go off before its particles start.
  seenAlive_ = false;
}

void EffectParticlesEnd::FrameUpdate() {
  const ParticleSystem* ps = particles_.get();
  if (!ps) return;
  if (ps->isAlive())
    seenAlive_ = true;
  else if (seenAlive_)
    object().SetActive(false);
}

}  // namespace horde
