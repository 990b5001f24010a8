// Scene data of the meta currencies on the gameplay canvas: the gem and loot-box
// counters, the main menu's loot-box and free-box buttons (the latter carrying the
// advertising cooldown's display), the loot box screen with its box, glow and reel of
// seven cells, the advertisement offer, the four notices of what was received, and
// the unlock shop (LibraryPanels.h). The shared menu focus learns the loot box screen
// and the panels that open over a menu.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;

// Builds them under canvas and hands them to gm; call after BuildMainMenuPanels,
// whose button group and focus they join. Everything starts hidden but the counters.
void BuildMetaPanels(Engine& engine, Object& canvas, GameManager& gm);

}  // namespace horde
