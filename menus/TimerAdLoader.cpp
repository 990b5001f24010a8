/*
 * Runs a count-down from an end time kept in the settings store, so the time left is recomputed
 * from the UTC clock instead of counted down in a variable. Started restores the saved state and
 * then launches a routine that idles a frame at a time while nothing runs and checks once a second
 * during a cooldown. ResetTimer and StopTimer write the running flag to memory and, when a store
 * is open, to the store as well.
 */
#include "menus/TimerAdLoader.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/ProfileKeys.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace horde {

namespace {
constexpr float kTickSeconds = 1.0f;  // real time between two looks at the clock
// At least two digits: 7 reads "07", 123 stays "123".
std::string TwoDigits(int64_t v) { return fmt::format("{:02}", v); }
constexpr Color kReadyColor{1, 0.6821606f, 0, 1}, kWaitingColor{0.245283f, 0.245283f, 0.245283f, 1};
}

void TimerAdLoader::Created() {
  store_ = OpenSettingsStore(settingsFile, "TimerAdLoader");
  if (Object* display = timerObject.get()) {
    if (Object* first = display->GetChild(0)) timerText = first->GetComponent<Text>();
    timerImage = display->GetComponent<Image>();
    animator = display->GetComponent<Animator>();
  }
}

void TimerAdLoader::Destroyed() {
  if (timerRoutine) StopRoutine(timerRoutine);
}

float TimerAdLoader::RemainingSeconds() const {
  if (!timerRunning) return 0;
  std::optional<int64_t> end = StoredEndTicks();
  if (!end) return 0;
  const double left = static_cast<double>(*end - UtcNowTicks()) / static_cast<double>(kTicksPerSecond);
  const double length = static_cast<double>(resetDurationMinutes) * 60.0;
  // std::clamp needs its upper bound not below the lower, hence the max for a negative duration.
  // With a duration of 1, a stored end 90 seconds away reports 60.
  return static_cast<float>(std::clamp(left, 0.0, std::max(length, 0.0)));
}

void TimerAdLoader::UpdateVisuals(float remainingSeconds) {
  Text* text = timerText.get();
  Image* image = timerImage.get();
  // Without a text or image the stop below is not reached; TimerRoutine ends the cooldown by its
  // own check.
  if (!text || !image) return;
  if (remainingSeconds <= 0) {
    StopTimer();
    return;
  }
  // Fractions are cut: 75.9 shows "01:15", and the last part of a second shows "00:00".
  const auto whole = static_cast<int64_t>(remainingSeconds);
  text->SetText(TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60));
  image->color = {kWaitingColor.r, kWaitingColor.g, kWaitingColor.b, image->color.a};
}

void TimerAdLoader::PlayAnimationStanding() {
  if (Animator* a = animator.get()) a->Play(animStanding);
}
void TimerAdLoader::PlayAnimationReady() {
  if (Animator* a = animator.get()) a->Play(animReady);
}

void TimerAdLoader::Started() {
  LoadTimerState();
  timerRoutine = StartRoutine(TimerRoutine(), "TimerRoutine");
}

std::optional<int64_t> TimerAdLoader::StoredEndTicks() const {
  if (!store_ || !store_->HasKey(KEY_END_TIME)) return std::nullopt;
  // Two reads with different defaults tell a real number from a fallback: a stored value comes
  // back the same both times, a default as 0 and then 1.
  const int64_t a = store_->GetInt64(KEY_END_TIME, 0), b = store_->GetInt64(KEY_END_TIME, 1);
  int64_t ticks = 0;
  // Another type under the key, a local-time kind or ticks past the calendar: no cooldown.
  if (a != b || !FromBinaryUtc(a, ticks)) {
    log::Warning("TimerAdLoader: stored end time is unreadable; the cooldown ends");
    return std::nullopt;
  }
  return ticks;
}

void TimerAdLoader::LoadTimerState() {
  if (!store_ || !store_->HasKey(KEY_TIMER_RUNNING)) {
    timerRunning = false;
    StopTimer();
    return;
  }
  // Must be set before RemainingSeconds below, which gives 0 for a stopped timer; UpdateVisuals
  // would take that 0 as the end.
  timerRunning = store_->GetBool(KEY_TIMER_RUNNING);
  std::optional<int64_t> end = timerRunning ? StoredEndTicks() : std::nullopt;
  if (!end || UtcNowTicks() >= *end) {
    StopTimer();
    return;
  }
  UpdateVisuals(RemainingSeconds());
  PlayAnimationStanding();
}

void TimerAdLoader::ResetTimer() {
  const int64_t end = AddMinutes(UtcNowTicks(), resetDurationMinutes);
  timerRunning = true;
  if (store_) {
    store_->SetBool(KEY_TIMER_RUNNING, true);
    store_->SetInt64(KEY_END_TIME, ToBinaryUtc(end));
  }
  UpdateVisuals(resetDurationMinutes * 60);
  PlayAnimationStanding();
  if (!timerRoutine) timerRoutine = StartRoutine(TimerRoutine(), "TimerRoutine");
}

void TimerAdLoader::StopTimer() {
  timerRunning = false;
  if (store_) {
    store_->SetBool(KEY_TIMER_RUNNING, false);
    store_->DeleteKey(KEY_END_TIME);
  }
  if (Text* text = timerText.get()) text->SetText("");
  if (Image* image = timerImage.get()) image->color = {kReadyColor.r, kReadyColor.g, kReadyColor.b, image->color.a};
  PlayAnimationReady();
}

Routine TimerAdLoader::TimerRoutine() {
  for (;;) {
    // Looking every frame while idle lets a cooldown begun by ResetTimer be picked up without a
    // new routine.
    if (!timerRunning) {
      co_await NextFrame{};
      continue;
    }
    std::optional<int64_t> end = StoredEndTicks();
    if (!end) {
      StopTimer();
      co_await NextFrame{};
      continue;
    }
    if (*end - UtcNowTicks() <= 0)
      StopTimer();
    else
      UpdateVisuals(RemainingSeconds());
    co_await WaitReal{kTickSeconds};
  }
}

}  // namespace horde
