// The weapon kinds of the loadout, one row per weapon id 100 to 138: which object
// template the run director holds for it, which component drives it and how it
// attacks. The object templates themselves are scene data (scenes/WeaponTemplates),
// handed to the run director in WeaponTemplates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Engine.h"

namespace horde {

// The run director's weapon scene data: one object template per weapon template
// name (several ids share one), the rhino's two eye sprites (calm, angry) and the
// pictures the ranged weapons swap in: the fish flying and dying, the antlers (one
// drawn at random per throw) and the snake's head at rest and spitting.
struct WeaponTemplates {
  Template WeaponHeadbumpTemplate, WeaponBiteTemplate, WeaponThrowCarrotTemplate,
      WeaponQuackQuackTemplate, WeaponStompTemplate, WeaponSlingshotTemplate,
      WeaponLaserDroneTemplate, WeaponTailWhipTemplate, WeaponMudTossTemplate,
      WeaponFeatherRainTemplate, WeaponAcornArtilleryTemplate, WeaponCarrotGrenadeTemplate,
      WeaponMaulBearTemplate, WeaponNeckSwingTemplate, WeaponThrowShellTemplate,
      WeaponVenomSpitTemplate, WeaponGorillaGroundSlamTemplate, WeaponFurySwipesTemplate,
      WeaponCaltropsTemplate, WeaponBarrierTemplate, WeaponRhinoRampageTemplate,
      WeaponQuillBarrageTemplate, WeaponToxicCloudTemplate, WeaponFishTossTemplate,
      WeaponMagicAntlersTemplate, WeaponSpikeEruptionTemplate, WeaponSentinelEffigyTemplate,
      WeaponPawPunchTemplate, WeaponKickbackTemplate, WeaponPepperScentTemplate,
      WeaponArcaneRuneTemplate, WeaponSunFlowerTemplate;
  std::array<std::string, 2> rhinoEyeSprites;
  std::array<std::string, 2> fishTossSprites;
  std::array<std::string, 2> magicAntlersSprites;
  std::array<std::string, 2> snakeHeadSprite;
  // The placed effigy's three looks; the sunflower's three, then its wilted one.
  std::array<std::string, 3> sentinelEffigiesSprites;
  std::array<std::string, 4> sunflowerPlantSprites;

  // The template of a weapon id (null outside 100 to 138); it may still be empty
  // when the scene data has none for it.
  const Template* ForWeapon(int32_t weaponId) const;
  Template* FieldForWeapon(int32_t weaponId);
};

enum class WeaponComponent : uint8_t { kMelee, kRanged };
// loop: once per effective cooldown; loopMoving: the same, only while moving;
// contact: when an enemy stays in the trigger area; placed: a deploy per cooldown.
enum class WeaponAttack : uint8_t { kLoop, kLoopMoving, kContact, kPlaced, kRanged };

struct WeaponKindRow {
  int32_t id;
  Template WeaponTemplates::*templateField;
  WeaponComponent component;
  WeaponAttack attack;
};

inline constexpr int32_t kFirstWeaponId = 100, kLastWeaponId = 138;

// The row of a weapon id 100 to 138, or null.
const WeaponKindRow* FindWeaponKind(int32_t weaponId);

}  // namespace horde
