// What the two off-screen markers share: every visibilityCheckInterval seconds of game
// time the marker hides its image while its target is on screen, and otherwise sits
// at the canvas edge towards the target, edgeOffset canvas units in from each edge.
// ArrowPointer also turns to face the target; ImagePointer does not. The waits are in
// game time, so the markers stand still while the game does.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace horde {

class Camera;
class Canvas;
class Image;
class RectTransform;

class OffScreenPointer : public Component {
 public:
  Handle<Object> targetObject;          // none until set
  Handle<Camera> mainCamera;            // the game camera (scene data)
  float visibilityCheckInterval = 0.5f; // seconds of game time between checks
  float edgeOffset = 50;                // canvas units kept from each edge
  Handle<Image> arrowImage;             // on the marker's own object, found when created
  Handle<RectTransform> arrowRect;
  Handle<Canvas> canvas;                // the nearest canvas above, found when created
  RoutineHandle visibilityCheckRoutine;

  void Created() override;
  void Enabled() override;
  void Disabled() override;

  // A new target (or none): with one, checking (re)starts at once; with none, the
  // image is hidden and checking stops.
  void SetTarget(Object* newTarget);
  void StartVisibilityCheck();
  void StopVisibilityCheck();
  // The target's position is inside the camera's view.
  bool IsTargetVisible() const;
  // Places the marker at the edge towards the target (and turns an arrow).
  void UpdateArrowPositionAndRotation();

  // v within [lo, hi]; the middle of the two when the range is empty (a canvas
  // narrower than twice the edge offset).
  static float ClampOrCentre(float v, float lo, float hi);

 protected:
  virtual bool Turns() const = 0;
  virtual const char* ClassName() const = 0;

 private:
  Routine CheckVisibility();
  void ShowImage(bool on);
  bool broken_ = false;  // a required part was missing when created
};

}  // namespace horde
