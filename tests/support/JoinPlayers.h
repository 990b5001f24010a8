// Joins players the way the lobby hands them to a run: one player object per
// animal, with its controls and interface, announced through SetAndroidPlayer;
// then the run director makes their characters as a run start does.
#pragma once

#include <cstdint>
#include <vector>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "player/CharacterObject.h"
#include "player/PlayerController.h"
#include "run/PlayerUISetup.h"
#include "world/MapManager.h"

namespace horde {

// The characters of the new players, in joining order.
inline std::vector<CharacterObject*> JoinPlayers(Engine& engine, GameManager& gm, MapManager& map,
                                                 const std::vector<int32_t>& charIds,
                                                 const char* inputType = "Keyboard") {
  std::vector<PlayerUISetup*> panels;
  for (int32_t charId : charIds) {
    Object* player = engine.CreateObject("Player");
    player->AddComponent<PlayerController>();
    auto* ui = player->AddComponent<PlayerUISetup>();
    ui->myPlayerNumber = static_cast<int32_t>(map.playerObjects.size());
    ui->characterPick = charId;
    gm.playerInputContext = player;
    gm.SetAndroidPlayer(inputType);
    panels.push_back(ui);
  }
  map.SetupPlayersCharacters();
  std::vector<CharacterObject*> out;
  for (PlayerUISetup* ui : panels) out.push_back(ui->MyCharacter->GetComponent<CharacterObject>());
  return out;
}

}  // namespace horde
