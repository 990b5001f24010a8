// Game time and real time. Game time advances by real time x the one global
// time scale; physics steps every kFixedDeltaTime of game time, so at scale 0 no
// step runs. Read through the current engine.
#pragma once

#include <cstdint>

namespace horde {

constexpr float kFixedDeltaTime = 0.02f;  // seconds of game time per physics step

struct Time {
  // Game seconds of this frame (inside a physics step: the fixed step).
  static float deltaTime();
  // Real seconds of this frame.
  static float unscaledDeltaTime();
  // Game seconds since the engine started.
  static float time();
  // Real seconds since the engine started.
  static float unscaledTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  // Negative values are taken as 0.
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace horde
