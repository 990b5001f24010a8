/*
 * Plays the chop clip from each switch-on and starts the timer that switches the object off again.
 */
#include "world/AxeChopScript.h"

#include "platform/Engine.h"
#include "platform/render/Animator.h"

namespace horde {

void AxeChopScript::Enabled() {
  if (Animator* a = GetComponentInChildren<Animator>()) a->Play("axe_chop_tree");
  StartRoutine(SwitchOff(), "SwitchOff");
}

Routine AxeChopScript::SwitchOff() {
  co_await Wait{kLifeTime};
  object().SetActive(false);
}

}  // namespace horde
