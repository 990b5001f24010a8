// The advertising cooldown: after each granted reward a wall-clock count-down
// (resetDurationMinutes) during which no new rewarded advertisement is offered. Kept in
// the profile store, so closing the game does not end it early: time that passes while
// the game is closed counts. Ticks once a second of real time, so it runs through pauses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Store.h"

namespace horde {

class TimerAdLoader : public Component {
 public:
  static constexpr const char* KEY_TIMER_RUNNING = "TimerAdLoader_Running";
  static constexpr const char* KEY_END_TIME = "TimerAdLoader_EndTime";  // binary UTC form

  void Created() override;
  void Started() override;

  Handle<Object> timerObject;  // the advertisement button's timer display
  float resetDurationMinutes = 1;
  std::string animStanding = "adVideo_standing";
  std::string animReady = "adVideo_ready";
  std::string settingsFile = "settings.txt";
  bool timerRunning = false;
  RoutineHandle timerRoutine;

  // Starts a new cooldown of resetDurationMinutes from now.
  void ResetTimer();
  // True while no cooldown runs.
  bool TimerStopped() const { return !timerRunning; }
  const std::string& GetSettingsFile() const { return settingsFile; }

  void LoadTimerState();
  void StopTimer();

 private:
  Routine TimerRoutine();
  // The stored end time in ticks; none when missing, corrupt or out of range.
  std::optional<int64_t> StoredEndTicks() const;

  std::shared_ptr<Store> store_;
};

}  // namespace horde
