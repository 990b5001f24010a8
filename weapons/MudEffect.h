// The cone thrown by the mud toss (effect 22) and shown by the toxic cloud (43):
// plays its particles, opens a short hit window on its polygon collider, follows
// its character when it has one, and switches itself off once its particles end.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class Collider;
class ParticleSystem;
class PolygonCollider;
class WeaponMelee;

class MudEffect : public Component {
 public:
  static constexpr int32_t kMudToss = 8;  // contacts hit; any other code does nothing
  static constexpr float kWindowDelay = 0.1f;
  static constexpr float kFollowDrop = 15;

  MudEffect();
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void FrameUpdate() override;
  void OnTriggerEnter(const Contact& c) override;

  // The particles, then the hit window.
  void PlayEffect();
  void ApplyEffect(Collider* enemy);

  int32_t weaponIDType = 0;
  Handle<WeaponMelee> thisWeapon;     // none once the weapon is removed
  float colliderActiveDuration = 0.3f;  // seconds of the hit window
  Handle<PolygonCollider> polygonCollider;
  Handle<Object> childEffect;
  Handle<ParticleSystem> particleSystem;
  Handle<Object> transformToFollow;   // the toxic cloud's character; none for the mud toss

 private:
  Routine MudTossEffectDamage();
};

}  // namespace horde
