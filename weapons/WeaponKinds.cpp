/*
 * Maps a weapon id to its kind and, through that, to its object template. The table is laid out so
 * that an id's distance from kFirstWeaponId is its index, which makes a lookup one range check and
 * one array access. A compile-time check guards that layout. Each row stores a pointer to a
 * WeaponTemplates member rather than a template, so the constant table works with whichever
 * WeaponTemplates object the lookup is called on.
 */
#include "weapons/WeaponKinds.h"

#include <iterator>

namespace horde {

namespace {

using T = WeaponTemplates;
constexpr auto M = WeaponComponent::kMelee, R = WeaponComponent::kRanged;
constexpr auto kLoop = WeaponAttack::kLoop, kMoving = WeaponAttack::kLoopMoving,
               kContact = WeaponAttack::kContact, kPlaced = WeaponAttack::kPlaced,
               kRanged = WeaponAttack::kRanged;

// clang-format off
constexpr WeaponKindRow kRows[] = {
    {100, &T::WeaponHeadbumpTemplate, M, kMoving},
    {101, &T::WeaponBiteTemplate, M, kContact},
    {102, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {103, &T::WeaponQuackQuackTemplate, R, kRanged},
    {104, &T::WeaponStompTemplate, M, kContact},
    {105, &T::WeaponSlingshotTemplate, R, kRanged},
    {106, &T::WeaponLaserDroneTemplate, R, kRanged},
    {107, &T::WeaponTailWhipTemplate, M, kLoop},
    {108, &T::WeaponMudTossTemplate, M, kContact},
    {109, &T::WeaponFeatherRainTemplate, R, kRanged},
    {110, &T::WeaponAcornArtilleryTemplate, R, kRanged},
    {111, &T::WeaponCarrotGrenadeTemplate, R, kRanged},
    {112, &T::WeaponMaulBearTemplate, M, kContact},
    {113, &T::WeaponNeckSwingTemplate, M, kContact},
    {114, &T::WeaponThrowShellTemplate, R, kRanged},
    {115, &T::WeaponVenomSpitTemplate, R, kRanged},
    {116, &T::WeaponGorillaGroundSlamTemplate, M, kContact},
    {117, &T::WeaponFurySwipesTemplate, M, kContact},
    {118, &T::WeaponCaltropsTemplate, M, kPlaced},
    {119, &T::WeaponBarrierTemplate, M, kPlaced},
    {120, &T::WeaponRhinoRampageTemplate, M, kMoving},
    {121, &T::WeaponQuillBarrageTemplate, R, kRanged},
    {122, &T::WeaponToxicCloudTemplate, M, kContact},
    {123, &T::WeaponFishTossTemplate, R, kRanged},
    {124, &T::WeaponMagicAntlersTemplate, R, kRanged},
    {125, &T::WeaponSpikeEruptionTemplate, R, kRanged},
    {126, &T::WeaponSentinelEffigyTemplate, M, kPlaced},
    {127, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {128, &T::WeaponPawPunchTemplate, M, kContact},
    {129, &T::WeaponKickbackTemplate, M, kContact},
    {130, &T::WeaponPepperScentTemplate, M, kLoop},
    {131, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {132, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {133, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {134, &T::WeaponArcaneRuneTemplate, M, kPlaced},
    {135, &T::WeaponQuackQuackTemplate, R, kRanged},
    {136, &T::WeaponThrowCarrotTemplate, R, kRanged},
    {137, &T::WeaponSunFlowerTemplate, M, kPlaced},
    {138, &T::WeaponBarrierTemplate, M, kPlaced},
};
// clang-format on

constexpr bool RowsInIdOrder() {
  // Ids 100 to 138 need 138 - 100 + 1 = 39 rows. Adding a weapon at the end means raising
  // kLastWeaponId along with the new row.
  if (std::size(kRows) != static_cast<size_t>(kLastWeaponId - kFirstWeaponId + 1)) return false;
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].id != kFirstWeaponId + static_cast<int32_t>(i)) return false;
  return true;
}
static_assert(RowsInIdOrder(), "one row per weapon id 100 to 138, in id order");

}  // namespace

const WeaponKindRow* FindWeaponKind(int32_t weaponId) {
  if (weaponId < kFirstWeaponId || weaponId > kLastWeaponId) return nullptr;
  // Id 126 reads index 26, the sentinel effigy's row.
  return &kRows[weaponId - kFirstWeaponId];
}

const Template* WeaponTemplates::ForWeapon(int32_t weaponId) const {
  const WeaponKindRow* row = FindWeaponKind(weaponId);
  // The row names the member and this object supplies the value, so the pointer lives only as long
  // as this WeaponTemplates.
  return row ? &(this->*(row->templateField)) : nullptr;
}

// Writable twin of ForWeapon, for filling the templates in. Several ids share a field: a write
// through 127 also changes what 102, 131, 132, 133 and 136 get.
Template* WeaponTemplates::FieldForWeapon(int32_t weaponId) {
  const WeaponKindRow* row = FindWeaponKind(weaponId);
  return row ? &(this->*(row->templateField)) : nullptr;
}

}  // namespace horde
