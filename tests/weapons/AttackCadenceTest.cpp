// The attack loop paces each looped weapon by its effective cooldown, also at the
// floor of 0.2 s where a strike lasting the whole cooldown must end before the
// loop's next pass looks (waits ending together resume in the order they began).
#include "tests/weapons/WeaponScene.h"

#include <cmath>

namespace horde {
namespace {

using AttackCadenceTest = WeaponScene;

constexpr int kSheep = 0;

struct CadenceCase {
  const char* name;
  int weaponId;
  bool pills;     // the team's pills boost: every cooldown 0.2 s
  Vec3 zombie;    // where the zombie stands, from the character
  double period;  // seconds between two strikes on it
};

// A zombie standing in reach is struck once per period, pass after pass.
TEST_F(AttackCadenceTest, LoopedWeaponsStrikeOncePerEffectiveCooldown) {
  const CadenceCase cases[] = {
      {"head bump at its 1.2 s", 100, false, {-95, 0, 0}, 1.2},
      {"head bump at the 0.2 s floor", 100, true, {-95, 0, 0}, 0.2},
      {"tail whip at its 0.9 s", 107, false, {-70, -10, 0}, 0.9},
      {"tail whip at the floor, its strike as long as the wait", 107, true, {-70, -10, 0}, 0.2},
      {"pepper scent at its 1 s", 130, false, {60, 0, 0}, 1.0},
      // Its growth and hold last 0.25 s: at the floor every other pass finds it busy.
      {"pepper scent at the floor", 130, true, {60, 0, 0}, 0.4},
  };
  float x = 0;
  for (const CadenceCase& k : cases) {
    SCOPED_TRACE(k.name);
    x += 3000;
    gm_->timeWithPillsBoost = k.pills ? 1e6f : 0;
    CharacterObject* c = Join(kSheep, {x, 0, 0});
    WeaponManager& w = Loadout(c);
    w.RemoveWeaponAt(0);
    ItemRef item = MakeItem(k.weaponId);
    Quiet(*item);
    c->myCharStats->WeaponItems = {item};
    w.AddWeapon(item);
    c->directionMoving = {-1, 0};  // the head bump strikes only on the move
    ZombieObject* z = Zombie(Vec3{x, 0, 0} + k.zombie);
    const std::vector<double> hits = HitTimes(z, 1.0 + 6 * k.period);
    ASSERT_GE(hits.size(), 5u);
    // A wait ends on the first frame at or after its time and a hit lands on the
    // physics step after the strike: each gap is the period, give or take a step,
    // plus a frame for each pass of the loop that rounds its wait up.
    for (size_t i = 1; i < hits.size(); ++i) {
      EXPECT_GE(hits[i] - hits[i - 1], k.period - 0.021) << "strike " << i;
      EXPECT_LE(hits[i] - hits[i - 1], k.period + 2 * kTestFrame + 0.021) << "strike " << i;
    }
    w.StopAllWeaponsAttacks();
    z->object().SetActive(false);
  }
}

}  // namespace
}  // namespace horde
