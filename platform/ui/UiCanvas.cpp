/*
 * Scales canvases to the screen and refreshes their trees. Each canvas registers itself on
 * construction and leaves on destruction; the static calls walk that registry and pick the
 * enabled, active canvases of one engine. An update places the layouts first, then refreshes the
 * selectables.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiSelectable.h"

namespace horde {
namespace {
Vec2 g_screen = kDefaultScreenSize;  // one window per process
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
// An inactive object ends the walk, so nothing below it is refreshed.
void RefreshSelectables(Object& o) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) s->RefreshState();
  for (Object* ch : o.children()) RefreshSelectables(*ch);
}
}  // namespace

void SetUiScreenSize(Vec2 pixels) {
  // Keeping the last positive size means scaleFactor never takes the logarithm of zero or a
  // negative number.
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}
Vec2 UiScreenSize() { return g_screen; }

Canvas::Canvas() {
  SetCalls(calls::kAfterFrame);
  Registry().push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blend in log space, so halving one side and doubling the other cancel out.
  float lw = std::log2(g_screen.x / referenceResolution.x);
  float lh = std::log2(g_screen.y / referenceResolution.y);
  float m = math::Clamp01(matchWidthOrHeight);
  // For a 3840x540 screen and a 1920x1080 reference, lw is 1 and lh is -1; at a match of 0.5 they
  // blend to 0, a factor of 1. Averaging the plain ratios 2 and 0.5 would give 1.25.
  return std::exp2(lw + (lh - lw) * m);
}

Rect Canvas::rect() const {
  Vec2 size = g_screen / scaleFactor();
  return {0, 0, size.x, size.y};
}

void Canvas::UpdateCanvas() {
  if (!object().activeInHierarchy()) return;
  RebuildLayoutsUnder(object());
  RefreshSelectables(object());
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
  for (Canvas* c : Registry())
    if (&c->engine() == &engine && c->isActiveAndEnabled()) c->UpdateCanvas();
}

void Canvas::GetCanvases(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry())
    if (&c->engine() == &engine && c->isActiveAndEnabled()) out.push_back(c);
  // The registry is in creation order, and the stable sort keeps it among equal sortingOrder
  // values.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace horde
