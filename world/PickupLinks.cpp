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

// By kind (LootScript::Kind). The operations other than the coins' wait for the
// character's boosts and pickups: RestoreHealthApple, RestoreHealthMedkit,
// PickUpFreeCoupon, PickUpMagneticGrab, PickUpPills, PickAdrenaline,
// PickFlameThrower, PickAssaultRifle.
constexpr PickupOperation kOperations[] = {
    [](CharacterObject& c, int amount) { c.AddLoot(amount); },
    [](CharacterObject&, int) {},  // apple
    [](CharacterObject&, int) {},  // medkit
    [](CharacterObject&, int) {},  // free coupon
    [](CharacterObject&, int) {},  // magnet
    [](CharacterObject&, int) {},  // pills
    [](CharacterObject&, int) {},  // adrenaline
    [](CharacterObject&, int) {},  // flamethrower
    [](CharacterObject&, int) {},  // assault rifle
};

}  // namespace

void ApplyPickup(int32_t kind, CharacterObject& character, int amount) {
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kOperations))) return;
  kOperations[kind](character, amount);
}

}  // namespace horde::PickupLinks
