// Scene data of the run's screen-wide panels on the gameplay canvas: the menus'
// horror filter, the screen fader with the lose and win panels (children in the
// order BlackfaderScript addresses them), the shared interface input module and the
// press feedback with its burst template. Laid out on the 1920 x 1080 reference
// canvas around its centre, so 16:9 screens and a 19.5:9 phone show it whole.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;

// Makes canvas the screen canvas with its press feedback, builds HorrorFilter as its
// first child (under every menu) and the shared interface input module, and hands
// them to gm. The fader goes last, over the menus: BuildBackfader.
void BuildRunPanels(Engine& engine, Object& canvas, GameManager& gm);
// The fader object alone, under canvas: off, its group at alpha 0.
Object* BuildBackfader(Engine& engine, Object& canvas);
// GameManager's picture lists: placeholder sprite names for every id that reaches them
// (until real art replaces them, name by name).
void FillItemPictures(GameManager& gm);

}  // namespace horde
