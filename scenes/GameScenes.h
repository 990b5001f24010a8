// Every scene of the game: the start-up scene "Loading", where the game begins, and
// "gameplay", which it loads.
#pragma once

#include "platform/Engine.h"

namespace horde {

inline constexpr const char* kFirstScene = "Loading";

void RegisterGameScenes(Engine& engine);

}  // namespace horde
