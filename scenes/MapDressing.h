// The world's scene data: the sorting layers of the map, the props the run director
// scatters (vegetation, the two tree looks, terrain and rugged decorations) with
// their pictures and tints, each map's ground, and the pickups', flashes', butterfly's
// and special trees' behaviour on their effect-pool entries.
#pragma once

#include <vector>

#include "core/EffectManager.h"
#include "platform/Engine.h"

namespace horde {

class MapManager;

// The drawing layers of the map, bottom first.
void SetMapSortingLayers();
// The physics layers of what lies on the map: pickups meet only the characters'
// bodies and collectors (and the zones that collect), never zombies, props or one
// another; trees are props.
void SetMapPhysicsLayers(Engine& engine);
inline constexpr const char* kPickupsLayer = "pickups";
inline constexpr const char* kPropsLayer = "props";
// Gives the run director its prop templates, pictures, tints, props holder and the
// ground tiles (made under the scene root).
void DressMapManager(Engine& engine, MapManager& map);
// Adds the world's behaviours to the effect pool's entries (orbs, loot pickups and
// their flashes, butterflies, special trees, the wood chips) and sizes their pictures.
void AddWorldBehaviours(std::vector<EffectManager::EffectConfig>& pool);

// Scene data the tests read.
inline constexpr float kGroundTileSide = 1055;  // eight tiles a side cover ±4,220
inline constexpr int kGroundTilesPerSide = 8;

}  // namespace horde
