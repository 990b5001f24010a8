/*
 * Looks up shot and attack rows by number in two constant tables and picks the size of a fat
 * kind's death ring. The returned pointers refer to static storage, so callers may keep them
 * without owning them.
 */
#include "world/ZombieAttackKinds.h"

#include "core/EffectId.h"

namespace horde {

namespace {

using F = ZombieFlight;

// clang-format off
constexpr ZombieShotRow kShots[] = {
  // type             effect                   speed range  flight         end marks bursts
  {kShotPistol,      EffectId::kPistolBullet,   420,  1500,  F::kStraight,  true,     false},
  {kShotRifle,       EffectId::kRifleBullet,    450,  1500,  F::kStraight,  true,     false},
  {kShotKnife,       EffectId::kKnife,          450,  1000,  F::kSpinning,  false,    false},
  {kShotFatBall,     EffectId::kFatBall,        225,  500,   F::kSpinning,  false,    true},
  {kShotGrenadeBlast, EffectId::kGrenadeBlast, 0,    0,     F::kNone,      false,    false},
};

constexpr ZombieAttackRow kAttacks[] = {
  // kind attack                   routine               first  gap
  {108, ZombieAttack::kKnifeRing, "ShootKnivesAsBoss",  4,     3.0f, 3.5f},
  {109, ZombieAttack::kPistol,    "ShootBullets",       5,     2.0f, 3.5f},
  {110, ZombieAttack::kRifle,     "ShootBulletsRifle",  4,     0.3f, 0.8f},
};
// clang-format on

constexpr int32_t kEliteFatZombie = 105;
// ShootRing divides the full circle by these counts, so 6 balls start 60 degrees apart and 3 start
// 120 apart.
constexpr int kEliteFatBalls = 6, kFatBalls = 3;

}  // namespace

const ZombieShotRow* FindZombieShot(int32_t type) {
  for (const ZombieShotRow& row : kShots)
    if (row.type == type) return &row;
  return nullptr;
}

const ZombieAttackRow* FindZombieAttack(int32_t kind) {
  for (const ZombieAttackRow& row : kAttacks)
    if (row.kind == kind) return &row;
  // AttackLoop ends at once on null, so a kind without a row never fires from it.
  return nullptr;
}

int FatBallsOnDeath(int32_t kind) { return kind == kEliteFatZombie ? kEliteFatBalls : kFatBalls; }

}  // namespace horde
