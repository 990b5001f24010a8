// A hue cycle on the object's own sprite material: "_Hue" sweeps between -1 and 1
// and back, one sweep per hueChangeDuration seconds of game time, written after
// every frame.
#pragma once

#include "platform/Component.h"

namespace horde {

class Material;

class ChangeHueSaturation : public Component {
 public:
  ChangeHueSaturation();

  Material* spriteMaterial = nullptr;  // the sprite renderer's own instance, taken when created
  float hueChangeDuration = 2.0f;      // seconds from -1 to 1
  float hue = -1.0f;
  bool increasing = true;

  void Created() override;
  void Started() override;
  void AfterFrame() override;
};

}  // namespace horde
