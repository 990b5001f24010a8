/*
 * Flies a shell in a straight line at constant speed, fades it out and sets off a damage zone
 * where it landed. RainingShell stores the path and starts MoveProjectile, which starts
 * FadeOutAndDisable, which ends in OnProjectileFinished. The speed and the shadow must be set
 * before RainingShell, while the weapon is looked up only at the end.
 */
#include "weapons/ArtilleryScript.h"

#include <cmath>

#include "core/EffectId.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Time.h"
#include "weapons/AreaDamage.h"
#include "weapons/WeaponRanged.h"
#include "world/MapManager.h"

namespace horde {

void ArtilleryScript::Created() {
  if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (Object* o = engine().FindWithTag("mapmanager")) mapManager = o->GetComponent<MapManager>();
  spriteRenderer = GetComponent<SpriteRenderer>();
}

void ArtilleryScript::RainingShell(Vec2 target) {
  // Undoes the fade of the previous use, which ends with alpha at 0 and would leave a reused shell
  // invisible.
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = Color::White();
  startPosition = object().position().xy();
  targetPosition = target;
  // Without speed the shell lands at once instead of dividing by zero.
  travelTime = projectileSpeed > 0 ? Vec2::Distance(startPosition, targetPosition) / projectileSpeed : 0.0f;
  const Vec2 d = targetPosition - startPosition;
  object().SetRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * kRad2Deg));
  StartRoutine(MoveProjectile(), "MoveProjectile");
}

Routine ArtilleryScript::MoveProjectile() {
  // The end points are copied, so later writes to the fields do not bend a flight in progress.
  const Vec2 start = startPosition, end = targetPosition;
  Vec3 shadowFrom{1, 1, 1};
  // The shadow blends from the scale it has now to 1: from 0.2 it reaches 0.2 + 0.8 * 0.5 = 0.6
  // halfway down.
  if (Object* shadow = shadow_of_projectile.get()) shadowFrom = shadow->localScale();
  float elapsed = 0;
  while (elapsed < travelTime) {
    elapsed += Time::deltaTime();
    const float t = math::Clamp01(elapsed / travelTime);
    const Vec2 p = start + (end - start) * t;
    object().SetPosition({p.x, p.y, 0});
    if (Object* shadow = shadow_of_projectile.get())
      shadow->SetLocalScale({shadowFrom.x + (1 - shadowFrom.x) * t, shadowFrom.y + (1 - shadowFrom.y) * t, 1});
    co_await NextFrame{};
  }
  // With a travelTime of 0 the loop never runs, and this line alone puts the shell on its target.
  object().SetPosition({end.x, end.y, 0});
  StartRoutine(FadeOutAndDisable(kBurstFade), "FadeOutAndDisable");
}

Routine ArtilleryScript::FadeOutAndDisable(float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    if (SpriteRenderer* s = spriteRenderer.get()) s->color.a = 1 - math::Clamp01(elapsed / duration);
    co_await NextFrame{};
  }
  OnProjectileFinished();
}

void ArtilleryScript::OnProjectileFinished() {
  if (WeaponRanged* weapon = thisWeaponRanged.get()) {
    if (GameManager* gm = manager.get()) gm->PlayRandom(gm->lightExplosionSounds);
    MapManager* map = mapManager.get();
    if (Object* blast = map ? map->ReturnOrCreateEffect(EffectId::kAcornShellBlast) : nullptr) {
      blast->SetPosition(object().position());
      AreaDamage* zone = blast->GetComponent<AreaDamage>();
      // The weapon and code go in before the blast is switched on, so no contact is handled with
      // the values of an earlier use. The window starts last because it needs an active object.
      if (zone) {
        zone->thisWeaponRanged = weapon;
        zone->weaponIDType = WeaponRanged::kZoneAcornShell;
      }
      blast->SetActive(true);
      if (zone) zone->StartGenericAreaDamage();
    }
  }
  if (Object* shadow = shadow_of_projectile.get()) shadow->SetActive(false);
  object().SetActive(false);
}

}  // namespace horde
