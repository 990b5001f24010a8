// The flamethrower's damage area: every living zombie in the flame takes a flame hit
// 0.2 s after its turn comes, one turn per 0.85 s per zombie, and every tree it
// touches that no character waits on catches fire. On the flamethrower object,
// beside UsableWeapon and the flame's trigger. Game time throughout.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class Collider;
class ZombieObject;

class FlameAreaDamage : public Component {
 public:
  static constexpr float kHitDelay = 0.2f;  // seconds from a zombie's turn to its hit
  static constexpr const char* kEnemyTag = "enemy";
  static constexpr const char* kTreeTag = "tree";

  FlameAreaDamage();
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;

  // With a character: the flame is its, with an empty hit list; with none: off.
  void ActivateWeapon(CharacterObject* character);
  // One delayed flame hit on that enemy, when its turn has come.
  void ApplyFlameEffect(Collider* enemy);

  struct HitEntry {
    Handle<ZombieObject> zombie;
    float until;  // game time from which it may be hit again
  };

  Handle<CharacterObject> characterAttached;
  std::vector<HitEntry> hitList;
  float damageCooldown = 0.85f;  // seconds between two flame hits on one zombie

 private:
  void OnContact(const Contact& c);
  HitEntry* Find(const ZombieObject* z);
  Routine DelayedHit(Handle<Collider> enemy);
};

}  // namespace horde
