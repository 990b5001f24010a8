/*
 * Shows a short coloured burst where the pointer is when the click action fires. Copies of a
 * template are made once and kept in punchPool; a press takes one from the front, AnimatePunch
 * scales and fades it in real time, and ReturnToPool puts it at the back. activeRoutines and
 * inFlight_ list the running bursts in starting order, and Disabled uses them to stop the bursts
 * and recover their copies.
 */
#include "run/TouchPunchHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

namespace {
// Weight of the cubic term in the growing ease and of the square term in the shrinking one.
constexpr float kBackOvershoot = 1.70158f;
constexpr const char* kClickAction = "UI/Click";
}  // namespace

void TouchPunchHandler::Created() { InitializePool(); }

void TouchPunchHandler::InitializePool() {
  Canvas* canvas = targetCanvas.get();
  if (!canvas || !punchTemplate) {
    log::Warning("TouchPunchHandler: no target canvas or burst template; no press feedback");
    return;
  }
  // poolSize is also the limit on bursts shown at once, because no copies are made later.
  for (int i = 0; i < poolSize; ++i) {
    Object* copy = engine().Instantiate(punchTemplate, &canvas->object());
    copy->SetActive(false);
    punchPool.push_back(copy);
  }
  log::Message("Punch pool initialized with {} objects.", poolSize);
}

void TouchPunchHandler::Enabled() {
  if (!inputActions) return;
  punchAction = inputActions->FindAction(kClickAction);
  if (!punchAction) return;
  // The returned notice is kept because Disabled needs it to remove this callback, which captures
  // this.
  notice_ = punchAction->performed.Add([this](const InputActionContext&) { OnPunchPerformed(); });
  punchAction->Enable();
}

void TouchPunchHandler::Disabled() {
  if (punchAction) {
    punchAction->performed.Remove(notice_);
    punchAction->Disable();
    punchAction = nullptr;
  }
  // Stopped bursts go back to the pool rather than staying on screen.
  while (!activeRoutines.empty()) {
    StopRoutine(activeRoutines.front());
    activeRoutines.pop_front();
  }
  // A stopped routine does not reach its own ReturnToPool, so the copies are handed back here.
  // Those already destroyed are just dropped from the list.
  while (!inFlight_.empty()) {
    if (Object* copy = inFlight_.front().get()) ReturnToPool(*copy);
    inFlight_.pop_front();
  }
}

void TouchPunchHandler::OnPunchPerformed() {
  if (!isEnabled) return;
  InputDevice* pointer = InputSystem::Current().currentPointer();
  if (!pointer) {
    log::Warning("No active pointer found—skipping punch.");
    return;
  }
  CreatePunchAt(pointer->ReadVec2("position"));
}

void TouchPunchHandler::CreatePunchAt(Vec2 screenPoint) {
  // With every copy in use the press is ignored; a running burst is not cut short.
  if (punchPool.empty()) return;
  Canvas* canvas = targetCanvas.get();
  if (!canvas) return;
  Vec2 local;
  if (const RectTransform* canvasRect = canvas->GetComponent<RectTransform>())
    ScreenPointToLocalPointInRectangle(*canvasRect, screenPoint, local);
  Object* copy = punchPool.front().get();
  // Taken out before the null check, so a destroyed copy leaves the pool for good instead of
  // blocking its front.
  punchPool.pop_front();
  if (!copy) return;  // destroyed with its canvas
  copy->SetActive(true);
  RectTransform* rect = copy->GetComponent<RectTransform>();
  if (rect) rect->anchoredPosition = local;
  copy->SetLocalScale(Vec3::One());
  // The value drawn between the two limits is used once, as a fixed tilt about z; nothing turns
  // the copy afterwards.
  copy->SetLocalEulerAngles({0, 0, random_.Range(minRotationSpeed, maxRotationSpeed)});
  Image* image = copy->GetComponent<Image>();
  if (!image) {
    log::Warning("TouchPunchHandler: the burst template has no image; its colour is skipped");
    return;
  }
  const Color start{random_.Value(), random_.Value(), random_.Value(), 1};
  // Same red, green and blue with alpha 0, so the burst fades out without changing its hue.
  const Color end{start.r, start.g, start.b, 0};
  image->color = start;
  activeRoutines.push_back(StartRoutine(AnimatePunch(rect, copy, image, start, end)));
  inFlight_.push_back(copy);
}

Routine TouchPunchHandler::AnimatePunch(Handle<RectTransform> /*rect*/, Handle<Object> copy, Handle<Image> image,
                                        Color startColor, Color endColor) {
  const Vec3 startScale = Vec3::One(), middle = punchScale, endScale = Vec3::One();
  const float half = punchDuration / 2;
  float e = 0, total = 0;
  auto colourAt = [&](float elapsed) {
    // The fade runs over the whole duration, across both halves: alpha is 0.5 in the middle. A
    // duration of 0 or less gives the end colour at once.
    const float k = punchDuration > 0 ? math::Clamp01(elapsed / punchDuration) : 1.0f;
    return Color{startColor.r + (endColor.r - startColor.r) * k, startColor.g + (endColor.g - startColor.g) * k,
                 startColor.b + (endColor.b - startColor.b) * k, startColor.a + (endColor.a - startColor.a) * k};
  };
  // Resolves both handles on each call, because the copy or its image may be destroyed while the
  // routine waits.
  auto apply = [&](Vec3 scale, Color colour) {
    if (Object* o = copy.get()) o->SetLocalScale(scale);
    if (Image* i = image.get()) i->color = colour;
  };
  // Growing half: an overshooting ease, held within 0 to 1.
  while (e < half) {
    e += Time::unscaledDeltaTime();
    total += Time::unscaledDeltaTime();
    const float t = e / half;
    // At t = 0.5 the weight is 0.25 * (0.85079 + 1), about 0.46. It reaches 1 near t = 0.68, and
    // the clamp then holds the scale at punchScale until the half ends.
    const float w = math::Clamp01(t * t * (kBackOvershoot * t + 1));
    apply(startScale + (middle - startScale) * w, colourAt(total));
    co_await NextFrame();
  }
  apply(middle, colourAt(punchDuration / 2));
  e = 0;
  // Shrinking half: starts halfway to the end scale and settles on it.
  while (e < half) {
    e += Time::unscaledDeltaTime();
    total += Time::unscaledDeltaTime();
    const float t = e / half;
    // Starts at 0.5, is about 0.80 at t = 0.5 and is capped at 1 from about t = 0.71, when the
    // scale is back at one.
    const float w = std::min(std::abs(t * t * t - kBackOvershoot * t * t) + 0.5f, 1.0f);
    apply(middle + (endScale - middle) * w, colourAt(total));
    co_await NextFrame();
  }
  apply(endScale, endColor);
  if (Object* o = copy.get()) ReturnToPool(*o);
  // Removes the front entry rather than looking for its own: bursts share one duration, so the
  // oldest is expected to finish first. Bursts of differing lengths would need a search here and
  // in inFlight_.
  if (!activeRoutines.empty()) activeRoutines.pop_front();
  if (!inFlight_.empty()) inFlight_.pop_front();
}

// Hidden before it is queued, so a waiting copy is not visible. Joining at the back makes the
// copies take turns.
void TouchPunchHandler::ReturnToPool(Object& copy) {
  copy.SetActive(false);
  punchPool.push_back(&copy);
}

}  // namespace horde
