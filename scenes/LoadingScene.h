// The start-up scene "Loading": the logo, the game's name with their shadows, the
// loading text and the intro sound, the controller `Loading`, and the text lookup
// that lives on for the rest of the application.
#pragma once

#include "platform/Engine.h"

namespace horde {

void RegisterLoadingScene(Engine& engine);

}  // namespace horde
