// Scene data of the lobby on the gameplay canvas: the joining screen with its four
// player slots and next button, the animal choice's shared roster (its tiles in grid
// position order), the map choice with its five map buttons, the information and
// winners panels and the ready button; and the player-join service that makes each
// joined player's object (with its own lobby panels, LobbyPlayerPanels.h), with the
// join control for players 2 to 4. Laid out as menus/LobbyLayout.h describes.
#pragma once

#include "platform/Engine.h"

namespace horde {

class GameManager;

// Builds the three lobby screens under canvas (hidden) and hands them to gm, with the
// join service and the join control.
void BuildLobbyPanels(Engine& engine, Object& canvas, GameManager& gm);

}  // namespace horde
