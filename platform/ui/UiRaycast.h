// Pointer hits on the interface: the topmost graphic under a screen point, by
// draw order (canvases by sorting order, then hierarchy order, later siblings on
// top). Only active, enabled graphics with raycastTarget count; a canvas group
// that does not block raycasts, or whose alpha is 0, lets the pointer through its
// whole subtree (an invisible panel never swallows clicks). A graphic of alpha 0
// itself still counts (the usual invisible click area).
#pragma once

#include "platform/Engine.h"
#include "platform/Math.h"

namespace horde {

class Graphic;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
};

// The topmost hit under screenPoint among graphics under scope (null: all).
// False when nothing is hit.
bool RaycastUi(Engine& engine, Vec2 screenPoint, const Object* scope, UiRaycastHit& hit);
// True when any raycast target of the interface lies under the screen point.
bool IsPointerOverUi(Engine& engine, Vec2 screenPoint);

}  // namespace horde
