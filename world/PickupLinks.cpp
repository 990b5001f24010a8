// Where the player character or the weapons do not offer the operation yet, the
// link says what it waits for and does nothing.
#include "world/PickupLinks.h"

#include <iterator>

#include "platform/Object.h"
#include "player/CharacterObject.h"
#include "weapons/AreaDamage.h"
#include "weapons/Projectile.h"

namespace horde::PickupLinks {

// The neck swing's zone names its giraffe, the pelican's fish its pelican.
CharacterObject* AttackerOf(const Object& zoneOrFish) {
  if (const AreaDamage* zone = zoneOrFish.GetComponent<AreaDamage>()) return zone->characterObjectAttacking.get();
  if (const Projectile* fish = zoneOrFish.GetComponent<Projectile>()) return fish->characterObjectAttacking.get();
  return nullptr;
}

namespace {

using PickupOperation = void (*)(CharacterObject&, int amount);

// By kind (LootScript::Kind).
constexpr PickupOperation kOperations[] = {
    [](CharacterObject& c, int amount) { c.AddLoot(amount); },
    [](CharacterObject& c, int) { c.RestoreHealthApple(); },
    [](CharacterObject& c, int) { c.RestoreHealthMedkit(); },
    [](CharacterObject& c, int) { c.PickUpFreeCoupon(); },
    [](CharacterObject& c, int) { c.PickUpMagneticGrab(); },
    [](CharacterObject& c, int) { c.PickUpPills(); },
    [](CharacterObject& c, int) { c.PickAdrenaline(); },
    [](CharacterObject& c, int) { c.PickFlameThrower(); },
    [](CharacterObject& c, int) { c.PickAssaultRifle(); },
};
}  // namespace

void ApplyPickup(int32_t kind, CharacterObject& character, int amount) {
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kOperations))) return;
  kOperations[kind](character, amount);
}

}  // namespace horde::PickupLinks
