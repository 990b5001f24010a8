// The zombie kinds' ranged attacks and hazards as tables: the attack loop of each
// armed kind (first wait, gap between shots), the shot types with their pool entry,
// speed, reach and flight, the gunshots' aim spread, and the fat kinds' death ring.
// ZombieObject (ZombieAttacks.cpp) and ZombieProjectile read them.
#pragma once

#include <cstdint>

namespace horde {

// A zombie shot's type (ZombieProjectile.projectileType).
inline constexpr int32_t kShotPistol = 0, kShotRifle = 1, kShotKnife = 2, kShotFatBall = 3, kShotGrenadeBlast = 4;

enum class ZombieFlight : uint8_t { kNone, kStraight, kSpinning };

struct ZombieShotRow {
  int32_t type;
  int effect;         // effect-pool number of the shot's object
  float speed;        // units per second
  float range;        // longest flight, units
  ZombieFlight flight;
  bool marksItsEnd;   // a bullet leaves its end marks where its flight ends
  bool bursts;        // a fat ball bursts into a puddle where it ends or hits
};
// The row of a shot type; null for a type without one.
const ZombieShotRow* FindZombieShot(int32_t type);

// What an armed kind fires from its loop.
enum class ZombieAttack : uint8_t { kPistol, kRifle, kKnifeRing };

struct ZombieAttackRow {
  int32_t kind;
  ZombieAttack attack;
  const char* routine;  // the loop's routine name
  float firstWait;      // seconds of game time, also after a stop
  float gapMin, gapMax; // seconds between two shots, drawn each time
};
// The attack loop of a kind; null for a kind without one.
const ZombieAttackRow* FindZombieAttack(int32_t kind);

// Gunshots aim at the chased point moved by up to this much in x and in y.
inline constexpr float kPistolSpread = 150, kRifleSpread = 200;
// Rings: knives thrown by the brute, fat balls by a fat kind at its death.
inline constexpr int kKnivesInRing = 10;
inline constexpr float kRingAimDistance = 2000;  // each ring shot aims this far out
inline constexpr float kRingShotGap = 0.01f;     // seconds of real time between two shots

// Fat balls a fat kind throws when it bursts on maps 2 to 5: 6 for the elite, else 3.
int FatBallsOnDeath(int32_t kind);

}  // namespace horde
