// Scene data of the main menu on the gameplay canvas: its button group (title,
// play, options, library, achievements, exit), the options screen (scenes/OptionsPanels.h), the
// library screen with its back button, the intro, the rate prompt, the exit
// confirmation, and the shared focus context with its driver so that keyboard and
// gamepad move through them before anyone has joined.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;

// Builds the main menu's panels under canvas and hands them to gm. The main menu's
// buttons start hidden: GameManager's start shows them.
void BuildMainMenuPanels(Engine& engine, Object& canvas, GameManager& gm);

}  // namespace horde
