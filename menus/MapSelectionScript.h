// A map button of the map choice: its focus shows that map's information and
// winners. The press is the button's (GameManager::PressThisMap with the map).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiEvents.h"

namespace horde {

class GameManager;

class MapSelectionScript : public Component, public UiEventHandler {
 public:
  Handle<GameManager> manager;  // scene data
  int32_t mapSelection = 1;     // the map number 1 to 5 (scene data)

  void OnSelect(const UiEvent&) override;
};

}  // namespace horde
