/*
 * Steps the object round its parent on an ellipse whose speed and radius are varied by noise.
 * StartLateOrbit finds the parent after a delay and hands over to OrbitRoutine, or disables the
 * component if there is none.
 */
#include "weapons/DroneOrbit.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace horde {

void DroneOrbit::Started() { StartRoutine(StartLateOrbit(), "StartLateOrbit"); }

Routine DroneOrbit::StartLateOrbit() {
  co_await Wait{kLateStart};
  character = object().parent();
  if (!character) {
    log::Error("DroneOrbit: the drone has no character assigned");
    SetEnabled(false);
    co_return;
  }
  StartRoutine(OrbitRoutine(), "OrbitRoutine");
}

Routine DroneOrbit::OrbitRoutine() {
  const float startTime = Time::time();
  // Once the flag is seen false the routine ends, and setting it again does not restart it.
  while (isOrbiting) {
    const Object* c = character.get();
    if (!c) co_return;
    const Vec3 centre = c->position() + Vec3{0, orbitHeight, 0};
    const float t = Time::time() - startTime;
    // With the default fields, a noise value of 0.5 turns it (0.1 + 1) * 0.05 = 0.055 radians in
    // this step.
    angle += (PerlinNoise(t * kSpeedNoise, 1) * kSpeedNoiseScale + orbitSpeed) * updateInterval;
    const float r = orbitRadius + PerlinNoise(t * wobbleFrequency, 0) * wobbleAmplitude;
    const float z = object().position().z;
    object().SetPosition({centre.x + kWidth * r * std::cos(angle),
                          centre.y + r * std::sin(angle) + verticalWobbleAmplitude * std::sin(t * wobbleFrequency), z});
    co_await Wait{updateInterval};
  }
}

}  // namespace horde
