/*
 * Runs one punch sequence per activation: Enabled starts PunchAnimation, which steps through the
 * key frames and finally switches the object off, ready to be switched on again. The rect found in
 * Created serves only as a condition for playing.
 */
#include "run/ShowHeadAnimationChar.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

void ShowHeadAnimationChar::Created() {
  rect = GetComponent<RectTransform>();
  if (!rect) SetEnabled(false);
}

void ShowHeadAnimationChar::Enabled() {
  if (!rect) {
    object().SetActive(false);
    return;
  }
  // Ends an earlier sequence first; two at once would both write the scale.
  StopAllRoutines();
  StartRoutine(PunchAnimation(), "PunchAnimation");
}

Routine ShowHeadAnimationChar::PunchAnimation() {
  constexpr int kSegments = static_cast<int>(kKeyFrames.size()) - 1;
  // Six key frames make five segments, so 1.75 seconds gives 0.35 each.
  const float segment = totalDuration / kSegments;
  object().SetLocalScale({1, 1, 1});
  if (!(segment > 0)) {
    log::Warning("ShowHeadAnimationChar: total duration must be above 0; switched off");
    object().SetActive(false);
    co_return;
  }
  for (int i = 0; i < kSegments; ++i) {
    const float from = kKeyFrames[static_cast<size_t>(i)], to = kKeyFrames[static_cast<size_t>(i) + 1];
    float elapsed = 0;
    while (elapsed < segment) {
      elapsed += Time::unscaledDeltaTime();
      // Halfway through the first segment the scale is 1.5 + (0.9 - 1.5) * 0.5 = 1.2.
      const float s = from + (to - from) * std::clamp(elapsed / segment, 0.0f, 1.0f);
      object().SetLocalScale({s, s, s});
      co_await NextFrame{};
    }
    object().SetLocalScale({to, to, to});
  }
  object().SetLocalScale({1, 1, 1});
  object().SetActive(false);
}

}  // namespace horde
