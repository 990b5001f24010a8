// Scene data of the library and the unlock shop on the gameplay canvas. The library
// (menu state 4) has its upgrades tab, the banked essence and twelve upgrade rows in
// BoostPanel (row k: 0 its name, 1 its level pips, 2 its buy button with the price,
// 3 its value); the unlock shop (over the main menu, no state of its own) has the five
// abilities and ten bonuses with their lock marks, the tooltip's place, its close
// button and the unlock button with its price.
#pragma once

#include "platform/Engine.h"

namespace horde {

class Button;
class GameManager;

// Builds Panel_Library under canvas (hidden) and hands it to gm; returns its back
// button, the screen's first.
Button* BuildLibraryPanel(Object& canvas, GameManager& gm);

// Builds Panel_AbilitiesAndBonus under canvas (hidden) and its button in the main
// menu's group; returns the shop's first entry.
Button* BuildUnlockShop(Object& canvas, GameManager& gm);

}  // namespace horde
