// The falling shell of the acorn barrage: dropped from above onto a landing point
// under a shadow that grows as it falls, then faded and burst into the acorn blast,
// whose damage zone hits through the barrage's weapon. Game time throughout; the
// shell and its shadow go back to the effect pool at the end.
//
// The weapon is a weak handle: a shell whose weapon was removed lands without a blast.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;
class MapManager;
class SpriteRenderer;
class WeaponRanged;

class ArtilleryScript : public Component {
 public:
  static constexpr float kBurstFade = 0.1f;  // seconds from landing to the blast

  void Created() override;

  // Drops the shell from where it is onto target.
  void RainingShell(Vec2 target);

  // --- fields ------------------------------------------------------------------------------
  float projectileSpeed = 450;            // units per second
  int32_t projectileWeaponType = 4;       // the acorn shell's projectile kind
  Handle<Object> shadow_of_projectile;    // the shell's shadow, set before the drop
  Handle<WeaponRanged> thisWeaponRanged;  // none once the weapon is removed
  Vec2 startPosition, targetPosition;
  float travelTime = 0;                   // seconds of the fall
  Handle<SpriteRenderer> spriteRenderer;  // the shell's own sprite
  Handle<GameManager> manager;            // found by the tag "manager" when created
  Handle<MapManager> mapManager;          // found by the tag "mapmanager" when created

 private:
  Routine MoveProjectile();
  Routine FadeOutAndDisable(float duration);
  void OnProjectileFinished();
};

}  // namespace horde
