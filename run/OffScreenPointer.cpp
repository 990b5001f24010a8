/*
 * Keeps an image at the canvas edge while a world target is out of view, using a routine that
 * polls at an interval. Creation, enabling and SetTarget can start the routine, and disabling
 * stops it; each pass hides the image or places it, and Turns decides whether it also rotates.
 * mainCamera must be set before a check starts, because a pass without it hides the image and ends
 * the routine.
 */
#include "run/OffScreenPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"

namespace horde {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kArrowUp = 90;            // the picture points up, atan2 measures from the right
constexpr float kMinDirection = 1e-5f;
}  // namespace

float OffScreenPointer::ClampOrCentre(float v, float lo, float hi) {
  // A canvas narrower than twice the offset crosses the bounds, which std::clamp does not allow:
  // width 100 with offset 60 gives 10 and -10, so the result is 0.
  if (lo > hi) return (lo + hi) * 0.5f;
  return std::clamp(v, lo, hi);
}

void OffScreenPointer::Created() {
  arrowImage = GetComponent<Image>();
  arrowRect = GetComponent<RectTransform>();
  canvas = GetComponentInParent<Canvas>();
  if (!canvas || !arrowImage || !arrowRect) {
    log::Error("{}: needs a canvas above it, an image and a rectangle; switching itself off.", ClassName());
    // Keeps a later enabling or SetTarget from starting the routine without its parts.
    broken_ = true;
    SetEnabled(false);
    return;
  }
  if (targetObject) StartVisibilityCheck();
}

void OffScreenPointer::Enabled() {
  if (!broken_ && targetObject) StartVisibilityCheck();
}

void OffScreenPointer::Disabled() { StopVisibilityCheck(); }

void OffScreenPointer::SetTarget(Object* newTarget) {
  targetObject = newTarget;
  if (newTarget) {
    StartVisibilityCheck();
  } else {
    ShowImage(false);
    StopVisibilityCheck();
  }
}

void OffScreenPointer::StartVisibilityCheck() {
  // Creation and enabling may both ask for a start; stopping first keeps a single routine running.
  StopVisibilityCheck();
  if (broken_ || !object().activeInHierarchy()) return;
  visibilityCheckRoutine = StartRoutine(CheckVisibility());
}

void OffScreenPointer::StopVisibilityCheck() {
  if (IsRunning(visibilityCheckRoutine)) StopRoutine(visibilityCheckRoutine);
  visibilityCheckRoutine = {};
}

void OffScreenPointer::ShowImage(bool on) {
  if (Image* image = arrowImage.get()) image->SetEnabled(on);
}

Routine OffScreenPointer::CheckVisibility() {
  while (true) {
    // Losing the target ends the loop for good; SetTarget or a new enabling starts another.
    if (!targetObject || !mainCamera || !canvas) {
      ShowImage(false);
      co_return;
    }
    const bool visible = IsTargetVisible();
    ShowImage(!visible);
    if (!visible) UpdateArrowPositionAndRotation();
    co_await Wait{visibilityCheckInterval};
  }
}

bool OffScreenPointer::IsTargetVisible() const {
  const Object* target = targetObject.get();
  const Camera* camera = mainCamera.get();
  if (!target || !camera) return false;
  const Vec3 v = camera->WorldToViewportPoint(target->position());
  // Points behind the camera can still project into the 0 to 1 range, so depth is tested too.
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void OffScreenPointer::UpdateArrowPositionAndRotation() {
  const Object* target = targetObject.get();
  const Camera* camera = mainCamera.get();
  const Canvas* c = canvas.get();
  RectTransform* rect = arrowRect.get();
  if (!target || !camera || !c || !rect) return;
  const Vec3 screen = camera->WorldToScreenPoint(target->position());
  // The canvas's local space has its origin at the centre.
  const Rect area = c->rect();
  const Vec2 local = c->ScreenToCanvas({screen.x, screen.y}) - Vec2{area.width * 0.5f, area.height * 0.5f};
  // For a canvas 800 wide and an offset of 50, x is held within -350 to 350, so a target at 500 is
  // placed at 350.
  const Vec2 placed{ClampOrCentre(local.x, edgeOffset - area.width * 0.5f, area.width * 0.5f - edgeOffset),
                    ClampOrCentre(local.y, edgeOffset - area.height * 0.5f, area.height * 0.5f - edgeOffset)};
  rect->anchoredPosition = placed;
  if (!Turns()) return;
  Vec2 direction;
  if (screen.z > 0) {
    direction = local - placed;
    if (std::sqrt(direction.x * direction.x + direction.y * direction.y) <= kMinDirection) direction = {};
  } else {
    // Projection mirrors points behind the camera, so the direction comes from the target's offset
    // in the camera's own axes instead.
    const Vec3 toTarget = camera->object().rotation().Inverse() * (target->position() - camera->object().position());
    direction = {toTarget.x, toTarget.y};
  }
  // A target straight to the right has angle 0 and gives -90, a clockwise quarter turn from up.
  object().SetLocalEulerAngles({0, 0, std::atan2(direction.y, direction.x) * kRadToDeg - kArrowUp});
}

}  // namespace horde
