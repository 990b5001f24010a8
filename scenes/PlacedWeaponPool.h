// Scene data of the placed weapons and the help weapons on their effect-pool
// entries: the placed objects (health bar, turret, body and plant parts), the carrot
// explosive and the arcane rune, the flamethrower (a cone pointing along -x at
// rotation 0) and the assault rifle; their physics layers; and the pills overlay,
// the main camera's first child.
#pragma once

#include <vector>

#include "core/EffectManager.h"
#include "platform/Engine.h"

namespace horde {

struct WeaponTemplates;

// The flame meets only zombies and props (trees); a turret's range circle meets
// nothing (the turret finds its zombies with an overlap query).
inline constexpr const char* kFlamesLayer = "flames";
inline constexpr const char* kRangesLayer = "ranges";
void SetPlacedWeaponPhysicsLayers(Engine& engine);
// Adds the behaviours and sizes to the entries' templates.
void AddPlacedWeaponBehaviours(std::vector<EffectManager::EffectConfig>& pool);
// The looks the placed effigy and sunflower draw from.
void FillPlacedWeaponPictures(WeaponTemplates& templates);
// The pills overlay under the camera, switched off.
void AddPillsOverlay(Object& camera);

// Scene data the tests read.
inline constexpr float kHealthBarScale = 140;  // the bar's x scale at full health
inline constexpr float kFlameLength = 220;     // world units from the character

}  // namespace horde
