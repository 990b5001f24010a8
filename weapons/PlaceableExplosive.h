// A laid explosive on a pooled effect: the carrot explosive's 3 s fuse with its
// countdown (weaponIDType 0), or an arcane rune (weaponIDType 1), a mine that blows
// up on the first living zombie to touch it. Either switches itself off when it
// blows, which hands it back to the effect pool. Game time throughout.
//
// Template layout: the own sprite, child 0 a sprite, child 1 the countdown text; the
// rune's trigger collider is off until it is armed.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class Collider;
class GameManager;
class MapManager;
class WeaponMelee;
class WeaponRanged;

class PlaceableExplosive : public Component {
 public:
  static constexpr int32_t kCarrotFuse = 0, kArcaneRune = 1;
  static constexpr float kFuse = 3;                   // seconds
  static constexpr float kBlastGrowth = 1.2f;         // added to the blast's scale at level 10
  static constexpr int32_t kOrderBelow = 14, kTopOrderBelow = 15;
  static constexpr int32_t kZoneCarrot = 10, kZoneRune = 134;

  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;

  // The carrot fuse (weaponIDType 0 only; any other type logs and keeps the last length).
  void StartTimer();
  // Arms a rune: its collider on; a zombie already on it counts as entering.
  void SetArcaneRune();

  Handle<GameManager> manager;
  Handle<MapManager> mapManager;
  int32_t weaponIDType = 0;
  float timerExplosive = 0;   // seconds of the fuse
  float weaponLevel = 1;      // the carrot's
  Handle<CharacterObject> characterObjectAttacking;
  Handle<WeaponMelee> thisWeapon;          // a rune's placing weapon
  Handle<WeaponRanged> thisWeaponRanged;   // the carrot's throwing weapon

 private:
  Routine Fuse();
  Routine Countdown(float t);
  void Blast();
  void SetCollider(bool on);
  bool blown_ = false;
};

}  // namespace horde
