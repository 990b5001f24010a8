// Scene data of each player's own canvas and of the shared run panels around it.
//
// A player's canvas holds the four panel positions (children in the order
// PlayerUISetup addresses them), each laid out in its own corner of the screen so four
// fit side by side with the team resources panel at the top centre and the level-up
// cards in the middle, on 16:9 screens from 1280 x 720 up and on a 19.5:9 phone. Player
// 1's boost buttons sit in position 1 (the only position player 1 shows); every
// player's settings button lies on the same spot at the bottom centre, so one shows.
//
// The gameplay canvas gets the team resources panel, the dimming background with
// its countdown text and the shared card display of the level-up pause: 24 numbered
// cards in three rows of eight.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;
class PlayerUISetup;

// The player's canvas under root with its panel positions, buttons and card-button
// panel, handed to ui. Inside the player object's template.
void BuildPlayerPanels(Object& root, PlayerUISetup& ui);

// The team resources panel, GamePausedBackground and the level-up display under
// canvas, handed to gm, with the pictures of frames, backs, markers and key hints.
void BuildLevelUpPanels(Engine& engine, Object& canvas, GameManager& gm);

}  // namespace horde
