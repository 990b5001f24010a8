// The laser drone's hovering picture: half a second after it first shows it circles
// its parent (the weapon under the character) on a wobbling ellipse above the
// character's head. Game time, a step every updateInterval.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class DroneOrbit : public Component {
 public:
  static constexpr float kLateStart = 0.5f;       // seconds before the orbit begins
  static constexpr float kSpeedNoise = 0.5f;      // noise frequency of the angular speed
  static constexpr float kSpeedNoiseScale = 0.2f; // radians per second the noise adds
  static constexpr float kWidth = 1.5f;           // the ellipse's x axis per unit of radius

  void Started() override;
  void SetOrbiting(bool active) { isOrbiting = active; }

  Handle<Object> character;       // the parent it circles; none until the orbit begins
  float updateInterval = 0.05f;   // seconds between two steps
  float orbitHeight = 50;         // units above the character
  float orbitRadius = 5;
  float orbitSpeed = 1;           // radians per second
  float wobbleAmplitude = 1;
  float wobbleFrequency = 1;
  float verticalWobbleAmplitude = 0.5f;
  bool isOrbiting = true;
  float angle = 0;                // radians

 private:
  Routine StartLateOrbit();
  Routine OrbitRoutine();
};

}  // namespace horde
