// Scene data of one player's lobby panels, built into every player object the join
// service makes: a canvas of the player's own holding Panel_PlayerChooseCharacters,
// whose children are, in this order, 0 the grid (24 buttons over the shared roster),
// 1 the pick mark, 2 the full and 3 the limited description frame (each: 0 a strip
// in the player's colour, 1 the player's label, 2 its character sheet), 4 the next
// and 5 the back button, 6 the unlock hint, 7 the unlock panel (0 title, 1 portrait,
// 2 the gem button with its price, 3 close), 8 the bought panel (0 title, 1 portrait,
// 2 close) and 9 the stat tooltip (0 its body: 0 title, 1 explanation).
//
// A character sheet: 0 name, 1 portrait frame (0 the portrait), 2 description box
// (0 its text), 3 the 18 stat rows (row i: 0 its value, 1 its label), 4 the weapon
// panel. The full sheet's weapon panel: 0 the block (0 its seven rows), 1 title,
// 2 picture, 3 rank; the limited sheet's: 0 the weapon part laid out the same way
// (shown while X is held) and 1 the hint part (0 keyboard, 1 gamepad).
#pragma once

#include "platform/Engine.h"

namespace horde {

void BuildLobbyPlayerPanels(Object& playerRoot);

}  // namespace horde
