// Particle effects. The engine keeps only the timing that game code can see (is
// it playing, for how long); what the particles look like is the backend's.
// A system emits for `duration` (forever when looping), and its particles live
// `startLifetime` after the last emission:
//
//   Play() --duration--> emission ends --startLifetime--> done (isPlaying false)
//
// Stop() ends emission at once and isPlaying with it; the last particles still
// fade out (isAlive). Time is game time unless useUnscaledTime.
#pragma once

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace horde {

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : Renderer(Kind::Particles) {}
  static constexpr float kDefaultDuration = 5.0f;       // seconds
  static constexpr float kDefaultStartLifetime = 5.0f;  // seconds
  static constexpr float kDefaultStartSize = 1.0f;      // world units

  float duration = kDefaultDuration;
  float startLifetime = kDefaultStartLifetime;
  float startSize = kDefaultStartSize;
  Color startColor = Color::White();
  bool loop = true;
  bool playOnEnable = true;    // each time it is switched on (pooled effects replay)
  bool useUnscaledTime = false;
  float simulationSpeed = 1.0f;

  // Starts emitting from time 0; does nothing while already emitting.
  void Play();
  // Ends emission; with clear the particles go too.
  void Stop(bool clear = false);
  // Removes the particles alive now; emission goes on.
  void Clear();
  // Emitting, or not stopped and particles still alive.
  bool isPlaying() const { return emitting_ || (!stopped_ && aliveFor_ > 0); }
  bool isEmitting() const { return emitting_; }
  // Particles alive (also after Stop, until they fade).
  bool isAlive() const { return emitting_ || aliveFor_ > 0; }
  // Seconds since Play, wrapped by duration when looping.
  float time() const { return time_; }

 protected:
  void Enabled() override;
  void Disabled() override;
  void FrameUpdate() override;

 private:
  void UpdateCalls();
  float time_ = 0;
  float aliveFor_ = 0;  // seconds the last particles still live after emission ended
  bool emitting_ = false;
  bool stopped_ = true;
};

}  // namespace horde
