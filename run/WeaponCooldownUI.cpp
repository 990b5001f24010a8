/*
 * Empties a slot's overlay image as its weapon's cooldown runs down: StartCooldown stores the time
 * and starts a routine that lowers the fill each frame, while isOnCooldown turns further starts
 * away until it ends.
 */
#include "run/WeaponCooldownUI.h"

#include "platform/Time.h"
#include "platform/ui/UiImage.h"

namespace horde {

void WeaponCooldownUI::Created() { FindOverlay(); }
void WeaponCooldownUI::Started() { FindOverlay(); }

void WeaponCooldownUI::FindOverlay() { cooldownOverlay = GetComponent<Image>(); }

void WeaponCooldownUI::Disabled() {
  if (!isOnCooldown) return;
  isOnCooldown = false;
  if (Image* image = cooldownOverlay.get()) image->fillAmount = 0;
}

void WeaponCooldownUI::StartCooldown(float seconds) {
  FindOverlay();
  if (isOnCooldown) return;
  cooldownTime = seconds;
  if (object().activeInHierarchy()) StartRoutine(CooldownRoutine(), "CooldownRoutine");
}

Routine WeaponCooldownUI::CooldownRoutine() {
  isOnCooldown = true;
  float elapsed = 0;
  if (Image* image = cooldownOverlay.get()) image->fillAmount = 1;
  // With a cooldown of 5, an elapsed 1.25 gives a fill of 0.75. A time of zero skips the loop, so
  // the division is not reached.
  while (elapsed < cooldownTime) {
    elapsed += Time::deltaTime();
    if (Image* image = cooldownOverlay.get()) image->fillAmount = 1 - elapsed / cooldownTime;
    co_await NextFrame();
  }
  if (Image* image = cooldownOverlay.get()) image->fillAmount = 0;
  isOnCooldown = false;
}

}  // namespace horde
