// Values every run shares that more than one subsystem reads: the boss stage's team
// level and the place where pooled actors wait while off duty.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace horde {

// The last team level, the boss stage: no level-up beyond it, no zombie brought by a
// kill and no return after death from it on, the brute's death there wins the run,
// and the boss music plays.
inline constexpr int32_t kBossLevel = 30;

// Where a pooled actor is made and where a switched-off zombie waits, in game units:
// beyond the map's edge (the map reaches ±4,220).
inline constexpr Vec3 kActorParkPosition{-5000, 0, 0};

}  // namespace horde
