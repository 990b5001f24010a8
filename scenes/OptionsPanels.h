// Scene data of the options screen (Panel_Options): its title, the three tab
// buttons (child 1 of each is its "selected" mark), the general, video and audio
// pages with their drop-downs and sliders bound to GameManager's option handlers
// (child 3 of a slider is its name, child 4 its percentage), and the back button.
// The screen has a canvas of its own over the players' panels, so that it also
// covers them when it is opened from the pause.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;
class Selectable;

// Builds Panel_Options under canvas (hidden) and hands its parts to gm. Returns the
// widget the focus starts on: the general tab's button.
Selectable* BuildOptionsPanel(Object& canvas, GameManager& gm);

}  // namespace horde
