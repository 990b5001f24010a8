/*
 * Ties a particle effect to a timed hit collider. PlayEffect starts the particles and a routine
 * that opens and closes the collider; enemy contacts in that window go to the weapon, which deals
 * the hit. Each frame the object moves with its target, if any, and goes off when its child is
 * missing or inactive.
 */
#include "weapons/MudEffect.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/WeaponMelee.h"

namespace horde {

namespace {
constexpr const char* kEnemyTag = "enemy";
}

MudEffect::MudEffect() { SetCalls(calls::kFrame); }

void MudEffect::Created() {
  polygonCollider = GetComponent<PolygonCollider>();
  if (PolygonCollider* c = polygonCollider.get()) c->SetEnabled(false);
  childEffect = object().GetChild(0);
  if (Object* child = childEffect.get()) particleSystem = child->GetComponent<ParticleSystem>();
}

void MudEffect::Enabled() {
  // The child must be on again before the next frame update, which would otherwise switch the
  // whole object straight off.
  if (Object* child = childEffect.get()) child->SetActive(true);
}

// A cone handed back mid-window must not come out of the pool already hurting.
void MudEffect::Disabled() {
  if (PolygonCollider* c = polygonCollider.get()) c->SetEnabled(false);
}

void MudEffect::FrameUpdate() {
  if (Object* target = transformToFollow.get()) {
    const Vec3 p = target->position();
    object().SetPosition({p.x, p.y - kFollowDrop, p.z});
  }
  Object* child = childEffect.get();
  if (!child || !child->activeSelf()) object().SetActive(false);
}

void MudEffect::PlayEffect() { StartRoutine(MudTossEffectDamage(), "MudTossEffectDamage"); }

Routine MudEffect::MudTossEffectDamage() {
  if (ParticleSystem* ps = particleSystem.get())
    ps->Play();
  else
    log::Warning("MudEffect: the child effect has no particle system");
  co_await Wait{kWindowDelay};
  if (PolygonCollider* c = polygonCollider.get()) c->SetEnabled(true);
  // At the default length the collider is on from 0.1 s to 0.4 s after the start.
  co_await Wait{colliderActiveDuration};
  if (PolygonCollider* c = polygonCollider.get()) c->SetEnabled(false);
}

void MudEffect::OnTriggerEnter(const Contact& c) {
  if (c.OtherHasTag(kEnemyTag)) ApplyEffect(c.otherCollider);
}

void MudEffect::ApplyEffect(Collider* enemy) {
  if (weaponIDType != kMudToss) return;
  // The cone can outlive its weapon; contacts then do nothing.
  if (WeaponMelee* weapon = thisWeapon.get()) weapon->HitWithMudToss(enemy);
}

}  // namespace horde
