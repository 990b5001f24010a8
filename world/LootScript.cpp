/*
 * Turns a trigger contact with a pickup into one applied pickup, a flash, and a switched-off
 * object that can be used again. A constant table indexed by TypeOfLoot supplies the flash effect,
 * its offset and whether the neck may collect the kind. taken_ allows one collection per life, and
 * Enabled clears it when the pickup is switched on again. The MapManager found in Created provides
 * the flash; without it the pickup is still applied and removed, just with no flash.
 */
#include "world/LootScript.h"

#include <iterator>

#include "core/EffectId.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "player/CharacterObject.h"
#include "world/LootEffect.h"
#include "world/MapManager.h"
#include "world/PickupLinks.h"

namespace horde {

namespace {

constexpr float kFlamethrowerFlashOffset = 22;

// clang-format off
constexpr LootScript::KindRow kKinds[] = {
  {LootScript::kCoins,        EffectId::kCoinsPickup,        EffectId::kCoinsGrabFlash,        0, true},
  {LootScript::kApple,        EffectId::kApplePickup,        EffectId::kAppleGrabFlash,        0, true},
  {LootScript::kMedkit,       EffectId::kMedkitPickup,       EffectId::kMedkitGrabFlash,       0, false},
  {LootScript::kFreeCoupon,   EffectId::kFreeCouponPickup,   EffectId::kCouponGrabFlash,       0, false},
  {LootScript::kMagnet,       EffectId::kMagnetPickup,       EffectId::kMagnetGrabFlash,       0, false},
  {LootScript::kPills,        EffectId::kPillsPickup,        EffectId::kPillsGrabFlash,        0, false},
  {LootScript::kAdrenaline,   EffectId::kAdrenalinePickup,   EffectId::kAdrenalineGrabFlash,   0, false},
  {LootScript::kFlamethrower, EffectId::kFlamethrowerPickup, EffectId::kFlamethrowerGrabFlash,
   kFlamethrowerFlashOffset, false},
  {LootScript::kAssaultRifle, EffectId::kAssaultRiflePickup, EffectId::kAssaultRifleGrabFlash, 0, false},
};
// clang-format on

constexpr bool KindsInOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
    if (kKinds[i].kind != i) return false;
  return true;
}
// Row uses the kind as a plain index, so a row out of place would pair a kind with another kind's
// flash and neck rule. The build stops instead.
static_assert(KindsInOrder(), "one row per loot kind, in kind order");

}  // namespace

const LootScript::KindRow* LootScript::Row(int32_t kind) {
  if (kind < 0 || kind >= KindCount()) return nullptr;
  return &kKinds[kind];
}

int32_t LootScript::KindCount() { return static_cast<int32_t>(std::size(kKinds)); }

void LootScript::Created() {
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  essenceCollider = GetComponent<CapsuleCollider>();
}

void LootScript::Enabled() {
  taken_ = false;
  if (CapsuleCollider* c = essenceCollider.get()) c->SetEnabled(true);
}

void LootScript::OnTriggerEnter(const Contact& c) {
  if (taken_ || !c.other) return;
  // TypeOfLoot is a plain int, so it is range-checked before indexing: 9 or -1 gives null.
  const KindRow* row = Row(TypeOfLoot);
  if (!row) return;  // an unknown kind stays on the map
  if (c.OtherHasTag(PickupLinks::kTagPlayer)) {
    CharacterObject* character = c.other->GetComponent<CharacterObject>();
    if (!character) return;
    // A running super magnet leaves the magnet for another character.
    if (TypeOfLoot == kMagnet && character->timeWithMagneticGrab > 0) return;
    Collect(*character, *row);
  } else if (c.OtherHasTag(PickupLinks::kTagNeck)) {
    CharacterObject* character = PickupLinks::AttackerOf(*c.other);
    if (character && row->takenByNeck) Collect(*character, *row);
  }
}

void LootScript::Collect(CharacterObject& character, const KindRow& row) {
  // Set before the pickup is applied, so another contact arriving before the switch-off returns
  // early instead of paying out twice.
  taken_ = true;
  PickupLinks::ApplyPickup(row.kind, character, lootAmmount);
  MapManager* map = mapManager.get();
  if (Object* flash = map ? map->ReturnOrCreateEffect(row.flashEffect) : nullptr) {
    const Vec3 p = object().position();
    flash->SetPosition({p.x + row.flashOffsetX, p.y, p.z});
    // The place and the grab flag are set ahead of SetActive, so both are ready when the flash
    // switches on.
    if (LootEffect* e = flash->GetComponent<LootEffect>()) e->isToGrab = true;
    flash->SetActive(true);
  }
  object().SetActive(false);
}

}  // namespace horde
