// Development runs (test equipment, not a game feature): until each player's level-up
// panel has its ready button, the development key F9 on any keyboard marks every
// player ready after a level-up, as the last ready press would (a headless input
// script presses it with a line such as "12.5 1 key down f9"). With autoReadyAfter
// set (headless runs), the players are marked ready by themselves that many seconds
// of real time after a level-up opens, so a run never stands still for good.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace horde {

class GameManager;

class DevReady : public Component {
 public:
  static constexpr const char* kReadyKey = "f9";
  static constexpr float kHeadlessAutoReady = 1.0f;  // seconds of real time

  void Enabled() override;

  Handle<GameManager> manager;
  float autoReadyAfter = -1;  // seconds of real time; below 0 only the key marks ready

  // Marks every player ready and resumes once all are (ContinueGameAfterAllReady).
  static void MarkAllReady(GameManager& gm);

 private:
  Routine WatchLevelUps();
};

}  // namespace horde
