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
#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace horde {

class TimerAdLoader : public Component {
 public:
  static constexpr const char* KEY_TIMER_RUNNING = "TimerAdLoader_Running";
  static constexpr const char* KEY_END_TIME = "TimerAdLoader_EndTime";  // binary UTC form

  void Created() override;
  void Started() override;
  void Destroyed() override;

  Handle<Object> timerObject;  // the advertisement button's timer display
  // Looked up on timerObject when created: the text of its child 0, its image, its animator.
  Handle<Text> timerText;
  Handle<Image> timerImage;
  Handle<Animator> animator;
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
  // Shows the time left as minutes and seconds ("01:00"); stops the cooldown at 0 or less.
  void UpdateVisuals(float remainingSeconds);
  void PlayAnimationStanding();
  void PlayAnimationReady();
  // Seconds of the cooldown left, within 0 and its length (a clock set back cannot
  // lengthen it); 0 when none runs or the end time is unreadable.
  float RemainingSeconds() const;

 private:
  Routine TimerRoutine();
  // The stored end time in ticks; none when missing, corrupt or out of range.
  std::optional<int64_t> StoredEndTicks() const;

  std::shared_ptr<Store> store_;
};

}  // namespace horde
