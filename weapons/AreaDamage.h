// A damage zone on a pooled effect object: the weapon that takes the object gives it
// a damage-zone code and itself, the zone switches its trigger collider on for a hit
// window, and every live zombie that enters during the window goes to that weapon's
// damage relay for the code. Also the wear of the placed object that carries it.
// Game time throughout; a zone switched off mid-window closes its collider with it.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class CharacterObject;
class Collider;
class GameManager;
class WeaponMelee;
class WeaponRanged;

class AreaDamage : public Component {
 public:
  // Hit windows, seconds of game time.
  static constexpr float kGenericWindow = 0.1f;
  static constexpr float kVenomWindow = 0.5f;
  static constexpr float kPawPunchWindow = 0.2f;
  static constexpr float kRuneBlastWindow = 0.2f;
  static constexpr float kStompSplashWindow = 0.1f;
  static constexpr float kRepulseGrowth = 0.25f;
  // The stomp splash's size at weapon level 1 and 10.
  static constexpr float kSplashRadiusFrom = 100, kSplashRadiusTo = 200;
  static constexpr float kSplashParticlesFrom = 240, kSplashParticlesTo = 500;

  void Created() override;
  void Disabled() override;
  void OnTriggerEnter(const Contact& c) override;

  // --- windows (start them after the object is switched on) --------------------------
  void StartGenericAreaDamage();
  // Local scale (size, size, 1), then the generic window.
  void StartExplosionSize(float size);
  // Collider on until the object goes off.
  void StartUntilEffectDisables();
  void StartAreaDamageWithTimer(float timeOnCollider);
  // Radius and particle size by weapon level; the zone switches itself off after.
  void StartStompSplash(int32_t weaponLevel);
  void StartVenomSpitEfect();
  void StartPawPunch();
  void StartArcaneRuneExplosion();
  // The repulse wave grows to rangeToSet over 0.25 s.
  void StartRepulse();

  // The relay of the zone's code for a zombie's collider.
  void ApplyEffect(Collider* enemy);
  // One point of wear on the placed object that carries the zone.
  void WornPlaceableObject();

  Handle<GameManager> manager;     // found by the tag "manager" when created
  int32_t weaponIDType = 0;        // the damage-zone code
  Handle<WeaponMelee> thisWeapon;  // none once the weapon is removed: its hits are skipped
  Handle<WeaponRanged> thisWeaponRanged;  // the same, for the ranged codes
  Handle<CharacterObject> characterObjectAttacking;
  float rangeToSet = 0;            // the repulse wave's final scale

 private:
  void SetCollider(bool on);
  Routine Window(float seconds);
  Routine StartStompSplashCycle(int32_t weaponLevel);
  Routine RepulseAnimation();
  void PlaySoundGroupPawPunch();

  Handle<Collider> collider_;
  bool colliderOnInTemplate_ = false;
};

}  // namespace horde
