/*
 * Tracks the timing of a particle effect: an emission phase measured by time_, then a fade-out
 * phase in which aliveFor_ counts down the last particles. Play starts the first phase; Stop or
 * the end of a non-looping duration starts the second. Each change ends in UpdateCalls, which
 * turns frame calls on or off.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/Engine.h"

namespace horde {

void ParticleSystem::Play() {
  if (emitting_) return;
  time_ = 0;
  emitting_ = true;
  stopped_ = false;
  aliveFor_ = 0;
  UpdateCalls();
}

void ParticleSystem::Stop(bool clear) {
  // Only a running emission sets the countdown, so stopping again does not prolong it.
  if (emitting_) aliveFor_ = startLifetime;
  emitting_ = false;
  stopped_ = true;
  if (clear) aliveFor_ = 0;
  UpdateCalls();
}

void ParticleSystem::Clear() {
  aliveFor_ = 0;
  UpdateCalls();
}

void ParticleSystem::Enabled() {
  Renderer::Enabled();
  if (playOnEnable) Play();
}

void ParticleSystem::Disabled() {
  Renderer::Disabled();
  Stop(true);
}

void ParticleSystem::FrameUpdate() {
  float dt = (useUnscaledTime ? engine().unscaledDeltaTime() : engine().deltaTime()) * simulationSpeed;
  if (dt <= 0) return;
  if (emitting_) {
    time_ += dt;
    if (time_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot, so loops do not drift.
        time_ = std::fmod(time_, duration);
      } else {
        // The last particles were born at the end of the emission.
        float over = time_ - duration;
        time_ = duration;
        emitting_ = false;
        // With duration 5, time_ 5.2 and lifetime 1, over is 0.2 and 0.8 seconds remain.
        aliveFor_ = startLifetime - over;
        if (aliveFor_ < 0) aliveFor_ = 0;
      }
    }
  } else if (aliveFor_ > 0) {
    aliveFor_ -= dt;
    if (aliveFor_ < 0) aliveFor_ = 0;
  }
  UpdateCalls();
}

// Frame calls only while something changes: idle systems cost nothing.
void ParticleSystem::UpdateCalls() { SetCalls(isAlive() ? calls::kFrame : 0u); }

}  // namespace horde
