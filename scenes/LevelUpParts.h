// Scene data of each player's level-up parts: the full variant (one or two players,
// a tall column beside the cards) and the compact one (three or four players, half a
// column each), the remove-weapon confirmation over the panel position, and the card
// buttons over the shared card display. Children in the order PlayerUISetup
// addresses them; every button is bound to its controller and reachable by pointer,
// touch and the player's own focus (navigation is automatic).
#pragma once

#include "platform/Engine.h"

namespace horde {

class PlayerUISetup;

// Children 3 and up of panel position index (0 to 3): positions 1 and 2 get the full
// part, the compact part and the confirmation; positions 3 and 4 the compact part and
// the confirmation.
void BuildLevelUpParts(Object& position, int index, PlayerUISetup& ui);

// The 24 card buttons of Panel_PlayerChooseItems, one over each card of the display.
void BuildCardButtons(Object& panel, PlayerUISetup& ui, float cardStepX, float cardStepY, int columns, Vec2 cardSize);

}  // namespace horde
