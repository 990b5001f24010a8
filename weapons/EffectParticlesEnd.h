// A pooled effect (or a part of one) that ends with its particles: once the particle
// system on its object has played and its last particles are gone, the object
// switches itself off, which hands it back to the effect pool.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class ParticleSystem;

class EffectParticlesEnd : public Component {
 public:
  EffectParticlesEnd();
  void Enabled() override;
  void FrameUpdate() override;

 private:
  Handle<ParticleSystem> particles_;
  bool seenAlive_ = false;  // the particles of this use have started
};

}  // namespace horde
