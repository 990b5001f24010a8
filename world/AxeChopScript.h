// A short chopping animation on a pooled effect: switched on, it plays
// "axe_chop_tree" and switches its object off 0.41 s of game time later.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace horde {

class AxeChopScript : public Component {
 public:
  static constexpr float kLifeTime = 0.41f;
  void Enabled() override;

 private:
  Routine SwitchOff();
};

}  // namespace horde
