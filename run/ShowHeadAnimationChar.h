// Punches the scale of a character's head picture on the interface through a fixed
// sequence of key frames each time it is switched on, in real time (it also plays
// while the game is paused), then switches its object off.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class RectTransform;

class ShowHeadAnimationChar : public Component {
 public:
  static constexpr std::array<float, 6> kKeyFrames{1.5f, 0.9f, 1.3f, 1.0f, 1.2f, 1.0f};
  float totalDuration = 1.75f;  // seconds of real time over the five segments
  Handle<RectTransform> rect;   // on this object, looked up when created

  void Created() override;
  void Enabled() override;
  Routine PunchAnimation();
};

}  // namespace horde
