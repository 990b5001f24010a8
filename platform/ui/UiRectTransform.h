// Interface rectangles: where each widget sits on its canvas. A widget object
// carries a RectTransform: anchors (fractions of the parent rectangle), a pivot
// (fraction of its own), an anchored position of the pivot from the anchor point
// and a size delta (the size beyond the anchor span). Rectangles are computed on
// demand from the parent chain, so they are never stale; the object's own
// rotation (about the screen axis) and scale apply about the pivot.
//
// Spaces: screen points are pixels with the origin at the bottom-left corner and y
// up (the SDL backend flips SDL's y). Canvas units are pixels / the canvas scale
// factor. A rectangle's local space has its origin at its pivot.
//
// An object under a canvas without a RectTransform passes its parent's rectangle
// on, offset by its local position.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace horde {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: p -> ax * p.x + ay * p.y + t.
struct Affine2 {
  Vec2 ax{1, 0}, ay{0, 1}, t{};
  constexpr Vec2 Apply(Vec2 p) const { return ax * p.x + ay * p.y + t; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {ApplyVector(o.ax), ApplyVector(o.ay), Apply(o.t)};
  }
  // False (out unchanged) when the map squashes to a line (a zero scale).
  bool Inverse(Affine2& out) const;
  static Affine2 Translation(Vec2 d) { return {{1, 0}, {0, 1}, d}; }
  static Affine2 Scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {}}; }
  // Translation, rotation about z (degrees), then scale: an object's local frame.
  static Affine2 TRS(Vec2 translation, float rotationDeg, Vec2 scale);
};

// One object's place on the screen: its local frame and its own rectangle.
struct UiFrame {
  Affine2 toScreen;                // local (pivot-relative) point -> screen pixels
  Rect rect;                       // own rectangle in local space
  const Canvas* canvas = nullptr;  // the canvas above, or null outside any
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle
  Vec2 anchoredPosition;       // canvas units, pivot from the anchor reference point
  Vec2 sizeDelta{100, 100};    // canvas units added to the anchor span

  // Own rectangle in local space (origin at the pivot), canvas units.
  Rect rect() const { return frame().rect; }
  Vec2 size() const { return rect().size(); }
  // The rectangle in canvas units, relative to the canvas's bottom-left corner:
  // the bounds of the four corners (object scale and rotation included).
  Rect canvasRect() const;
  // The same bounds in screen pixels.
  Rect screenRect() const;
  // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vec2 out[4]) const;
  // The pivot in screen pixels (what a tooltip is placed at).
  Vec2 position() const { return frame().toScreen.t; }
  // Moves the pivot to a screen point by changing anchoredPosition.
  void SetPosition(Vec2 screenPoint);
  // Local (pivot-relative) point to screen pixels.
  Vec2 LocalToScreen(Vec2 local) const { return frame().toScreen.Apply(local); }
  // Sets anchors, pivot, position and size in one call (scene data readability).
  void Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 anchoredPosition_, Vec2 sizeDelta_) {
    anchorMin = anchorMin_; anchorMax = anchorMax_; pivot = pivot_;
    anchoredPosition = anchoredPosition_; sizeDelta = sizeDelta_;
  }
  UiFrame frame() const;
};

// The frame of any object: a canvas, a widget with a RectTransform or a plain
// object in between. Walks the parent chain (depth steps).
UiFrame ComputeUiFrame(const Object& o);
// The frame of child given its parent's frame (one step of a top-down walk).
UiFrame ChildUiFrame(const UiFrame& parent, const Object& child);

// Converts a screen point (pixels, bottom-left origin) into rect's local space
// (origin at its pivot, canvas units). Returns false, leaving local unchanged,
// when the rectangle is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
// True when the screen point lies inside the rectangle (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

}  // namespace horde
