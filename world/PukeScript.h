// The puke puddle (effect 9), left by a spitter's glob and a fat zombie's burst or
// fat ball: a player character that stays inside takes a puke hit at most once per
// cooldown, on one clock for the whole puddle. The puddle hurts for kHurtSeconds
// after it is switched on; its template fades it and switches it off after that.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace horde {

class PukeScript : public Component {
 public:
  static constexpr float kHurtSeconds = 6;  // seconds of game time the collider stays on

  void Enabled() override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;

  float cooldown = 0.8f;         // seconds between two hits of this puddle
  float lastDamageTime = -0.8f;  // game time of its last hit

 private:
  void HurtStayingPlayer(const Contact& c);
  Routine SwitchOffCollider();
};

}  // namespace horde
