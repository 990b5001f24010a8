// The effect pool's entries (scene data): one row per effect number, 0 to 109,
// each naming its placeholder sprite, its default position and the parts its
// object template builds (children in the order the game addresses them, sprites,
// colliders, particles, animators, texts). The behaviour components of each
// effect are added to these templates by the code that drives them.
#pragma once

#include <vector>

#include "core/EffectId.h"
#include "core/EffectManager.h"

namespace horde {

// Where free pooled objects wait: far outside the map (which reaches +-4,220).
inline constexpr Vec3 kEffectPoolPosition{-7000.0f, -7000.0f, 0.0f};

// The entries in effect-number order, with empty object lists.
std::vector<EffectManager::EffectConfig> BuildEffectPool();

}  // namespace horde
