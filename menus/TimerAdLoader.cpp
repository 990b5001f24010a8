#include "menus/TimerAdLoader.h"

#include "core/ProfileKeys.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace horde {

namespace {
constexpr float kTickSeconds = 1.0f;  // real time between two looks at the clock
}

void TimerAdLoader::Created() { store_ = OpenSettingsStore(settingsFile, "TimerAdLoader"); }

void TimerAdLoader::Started() {
  LoadTimerState();
  timerRoutine = StartRoutine(TimerRoutine(), "TimerRoutine");
}

std::optional<int64_t> TimerAdLoader::StoredEndTicks() const {
  if (!store_ || !store_->HasKey(KEY_END_TIME)) return std::nullopt;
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
  timerRunning = store_->GetBool(KEY_TIMER_RUNNING);
  std::optional<int64_t> end = timerRunning ? StoredEndTicks() : std::nullopt;
  if (!end || UtcNowTicks() >= *end) StopTimer();
}

void TimerAdLoader::ResetTimer() {
  const int64_t end = AddMinutes(UtcNowTicks(), resetDurationMinutes);
  timerRunning = true;
  if (store_) {
    store_->SetBool(KEY_TIMER_RUNNING, true);
    store_->SetInt64(KEY_END_TIME, ToBinaryUtc(end));
  }
  if (!timerRoutine) timerRoutine = StartRoutine(TimerRoutine(), "TimerRoutine");
}

void TimerAdLoader::StopTimer() {
  timerRunning = false;
  if (store_) {
    store_->SetBool(KEY_TIMER_RUNNING, false);
    store_->DeleteKey(KEY_END_TIME);
  }
}

Routine TimerAdLoader::TimerRoutine() {
  for (;;) {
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
    if (*end - UtcNowTicks() <= 0) StopTimer();
    co_await WaitReal{kTickSeconds};
  }
}

}  // namespace horde
