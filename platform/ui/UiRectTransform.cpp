/*
 * Computes where interface rectangles lie on the screen. A frame is built by recursion from the
 * nearest canvas, or from the topmost object if there is none, down to the object asked for, each
 * step composing the child's local map with its parent's. The corner, bounds and hit queries start
 * from such a frame and nothing is cached, so a changed anchor or scale shows in the next call, at
 * the cost of a climb each time.
 */
#include "platform/ui/UiRectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiCanvas.h"

namespace horde {

bool Affine2::Inverse(Affine2& out) const {
  float det = ax.x * ay.y - ay.x * ax.y;
  // A uniform scale s has the determinant s * s, so scales below about 0.000001 already count as
  // squashed.
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  Vec2 ix{ay.y * inv, -ax.y * inv}, iy{-ay.x * inv, ax.x * inv};
  Affine2 r{ix, iy, {}};
  // Undoing p -> L(p) + t gives inverse(L)(p) - inverse(L)(t), so the new translation needs the
  // inverted axes first. Writing out last lets it be the same object as this one.
  r.t = -r.ApplyVector(t);
  out = r;
  return true;
}

Affine2 Affine2::TRS(Vec2 translation, float rotationDeg, Vec2 scale) {
  if (rotationDeg == 0.0f) return {{scale.x, 0}, {0, scale.y}, translation};
  float c = std::cos(rotationDeg * kDeg2Rad), s = std::sin(rotationDeg * kDeg2Rad);
  return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, translation};
}

namespace {
float RotationZ(const Object& o) {
  Quat q = o.localRotation();
  if (q == Quat::Identity()) return 0.0f;
  return q.EulerAngles().z;
}
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiFrame ChildUiFrame(const UiFrame& parent, const Object& child) {
  if (const Canvas* canvas = child.GetComponent<Canvas>()) {
    // The canvas's own local space is centred, like any default-pivot rectangle,
    // so a widget anchored at the middle lands on the canvas's local point.
    float s = canvas->scaleFactor();
    Rect r = canvas->rect();
    // The parent frame is ignored: a canvas starts a new space. With a 960 x 540 rectangle at (0,
    // 0) and scale factor 2, local (0, 0) lands on pixel (960, 540) and the local rectangle starts
    // at (-480, -270).
    Affine2 toScreen = Affine2::Translation(r.center() * s) * Affine2::Scale({s, s});
    return {toScreen, {-r.width * 0.5f, -r.height * 0.5f, r.width, r.height}, canvas};
  }
  UiFrame f;
  f.canvas = parent.canvas;
  Vec2 scale = child.localScale().xy();
  float rot = RotationZ(child);
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
    Vec2 psize = parent.rect.size();
    Vec2 refMin = parent.rect.min() + Mul(psize, rt->anchorMin);
    Vec2 refMax = parent.rect.min() + Mul(psize, rt->anchorMax);
    // Across one axis: a parent from -100 to 100, anchors 0 and 1, pivot 0.5, sizeDelta -20 and
    // anchoredPosition 0 give a size of 200 - 20 = 180, a pivot at -100 + 200 * 0.5 = 0 and a
    // local rectangle from -90 to 90.
    Vec2 size = Mul(rt->anchorMax - rt->anchorMin, psize) + rt->sizeDelta;
    Vec2 pivotPos = refMin + Mul(refMax - refMin, rt->pivot) + rt->anchoredPosition;
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    f.toScreen = parent.toScreen * Affine2::TRS(pivotPos, rot, scale);
  } else {
    f.rect = parent.rect;
    f.toScreen = parent.toScreen * Affine2::TRS(child.localPosition().xy(), rot, scale);
  }
  return f;
}

UiFrame ComputeUiFrame(const Object& o) {
  if (o.GetComponent<Canvas>() || !o.parent()) return ChildUiFrame(UiFrame{}, o);
  return ChildUiFrame(ComputeUiFrame(*o.parent()), o);
}

UiFrame RectTransform::frame() const { return ComputeUiFrame(object()); }

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  UiFrame f = frame();
  const Rect& r = f.rect;
  out[0] = f.toScreen.Apply({r.xMin(), r.yMin()});
  out[1] = f.toScreen.Apply({r.xMin(), r.yMax()});
  out[2] = f.toScreen.Apply({r.xMax(), r.yMax()});
  out[3] = f.toScreen.Apply({r.xMax(), r.yMin()});
}

namespace {
Rect Bounds(const Vec2 c[4]) {
  Vec2 mn = c[0], mx = c[0];
  for (int i = 1; i < 4; ++i) {
    mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
    mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
  }
  return Rect::MinMax(mn, mx);
}
}  // namespace

Rect RectTransform::screenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  return Bounds(c);
}

Rect RectTransform::canvasRect() const {
  Rect s = screenRect();
  const Canvas* canvas = frame().canvas;
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  return {s.x / k, s.y / k, s.width / k, s.height / k};
}

void RectTransform::SetPosition(Vec2 screenPoint) {
  const Object* p = object().parent();
  UiFrame parentFrame = p ? ComputeUiFrame(*p) : UiFrame{};
  Affine2 inv;
  if (!parentFrame.toScreen.Inverse(inv)) return;
  Vec2 target = inv.Apply(screenPoint);    // in the parent's local space
  Vec2 current = frame().toScreen.t;
  // anchoredPosition adds directly to the pivot's place in the parent's space, so the difference
  // of the two points there is the whole change, whatever the anchors are. Under a parent drawn at
  // scale 2, a move of 10 pixels adds 5.
  anchoredPosition += target - inv.Apply(current);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local) {
  Affine2 inv;
  if (!rect.frame().toScreen.Inverse(inv)) return false;
  local = inv.Apply(screenPoint);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
  UiFrame f = rect.frame();
  Affine2 inv;
  return f.toScreen.Inverse(inv) && f.rect.Contains(inv.Apply(screenPoint));
}

}  // namespace horde
