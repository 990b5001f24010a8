// The business beaver waiting on its tree (effect 94) from team level 5 on: once a
// second it turns to face the nearest living player character of the current run.
// Bumping its tree opens the shop-owner chat; accepting it takes the beaver off
// (CharacterObject::RemoveCharOnTree). The list of the run's characters is taken
// anew each time it is switched on, so a later run's beaver faces that run's players.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class MapManager;

class CharacterOnTree : public Component {
 public:
  void Enabled() override;
  void Disabled() override;

  // Draws the beaver relative to its tree: its own sprite at order + 1, its
  // children 0 and 1 at order + 2.
  void SetSortingOrder(int32_t order);
  // Faces the nearest living character (the earlier player on a tie); with none,
  // it keeps its turn.
  void TurnToNearestPlayer();

  Handle<Object> treeUsing;  // the tree it sits on
  Handle<MapManager> mapManager;
  std::vector<Handle<Object>> alivePlayers;  // the run's player characters
  float updateInterval = 1;  // seconds between two turns

 private:
  void RebuildPlayers();
};

}  // namespace horde
