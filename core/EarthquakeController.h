// The screen shake: each frame it writes the shake material's parameters; a pulse
// runs the shake from full to nothing over pulseDuration seconds of game time.
// enableEffect and triggerPulse come from the scene data.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace horde {

class Material;

class EarthquakeController : public Component {
 public:
  EarthquakeController();

  std::shared_ptr<Material> earthquakeMaterial;  // nothing is written without one
  bool enableEffect = false;
  float intensity = 0.02f;
  float speed = 5.0f;
  float frequency = 20.0f;
  bool triggerPulse = false;
  float pulseTimer = 0.0f;     // seconds of the pulse left
  float pulseDuration = 2.0f;  // seconds

  void FrameUpdate() override;

 private:
  void WriteSteady();
};

}  // namespace horde
