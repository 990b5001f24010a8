// Stands in for the main menu's play button until the main menu is built: whenever
// the game is at the main menu (at its start, after a run, after backing out of the
// lobby) it opens the joining screen, so players reach a run without options on the
// command line. The scene "gameplay" of the game gets it from RegisterGameScenes;
// the main menu replaces it with its play button (GameManager::PressPlay).
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;

class MainMenuStandIn : public Component {
 public:
  static constexpr float kCheckSeconds = 0.2f;  // real time between looks at the menu state
  Handle<GameManager> manager;

  void Started() override;

 private:
  Routine Watch();
};

}  // namespace horde
