/*
 * Switching the puddle on enables its collider and starts the timer that disables it again; in
 * between, enter and stay contacts both lead to one damage check, which a shared cooldown limits.
 */
#include "world/PukeScript.h"

#include "platform/physics/Physics.h"
#include "platform/Time.h"
#include "player/CharacterObject.h"

namespace horde {

void PukeScript::Enabled() {
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(true);
  StartRoutine(SwitchOffCollider(), "SwitchOffCollider");
}

Routine PukeScript::SwitchOffCollider() {
  co_await Wait{kHurtSeconds};
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
}

// The first step inside hurts as well as every later one.
void PukeScript::OnTriggerEnter(const Contact& c) { HurtStayingPlayer(c); }
void PukeScript::OnTriggerStay(const Contact& c) { HurtStayingPlayer(c); }

void PukeScript::HurtStayingPlayer(const Contact& c) {
  if (!c.OtherHasTag("Player")) return;
  CharacterObject* character = c.other->GetComponent<CharacterObject>();
  if (!character) return;
  const float now = Time::time();
  // The clock belongs to the puddle, not to a character: with a cooldown of 0.8, a hit at 10.0
  // blocks hits on everyone until 10.8.
  if (now < lastDamageTime + cooldown) return;
  character->GetHitByPuke();
  lastDamageTime = now;
}

}  // namespace horde
