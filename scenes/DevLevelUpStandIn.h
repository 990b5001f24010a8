// Development runs (test equipment, not a game feature): until the level-up panel
// exists nobody could mark ready after a level-up, so this stand-in resumes play at
// once, as the last ready mark would, and the new level's events follow.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;

class DevLevelUpStandIn : public Component {
 public:
  static constexpr float kCheckEvery = 0.05f;  // seconds of real time

  void Enabled() override;

  Handle<GameManager> manager;

 private:
  Routine ResumeAfterLevelUps();
};

}  // namespace horde
