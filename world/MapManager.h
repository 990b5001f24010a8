// The run director: found by the scene tag "mapmanager". For now it holds what the
// shared state and the menus already use: the joined players with their input types
// and the team level and team essence that a run's end banks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace horde {

class EffectManager;

class MapManager : public Component {
 public:
  void Created() override;

  // Joined player objects in joining order; the index is the player number.
  std::vector<Handle<Object>> playerObjects;
  // "Keyboard", "Gamepad" or "Other", index-aligned with playerObjects.
  std::vector<std::string> playerInputTypes;

  int32_t currentLevel = 1;                      // team level, 1 to 30
  float totalEssenceCollectedUponLevelUp = 0;    // team essence of the run

  Handle<EffectManager> effectManager;  // found by the tag "effectManager"
  // Raised once the effect pool has switched everything off at a run's end; the
  // return to the main menu waits for it.
  bool hasCompeltedRemovedAllEffects = false;

  // Forwards to the effect pool (null when it is missing).
  Object* ReturnOrCreateEffect(int Number);
  Object* ReturnOrCreateEffect(int Number, int sortOrder);
  void DisableAllEffects();
};

}  // namespace horde
