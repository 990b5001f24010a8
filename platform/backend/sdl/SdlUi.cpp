/*
 * Draws the interface over the window's default framebuffer as one batch. Draw rebuilds the list
 * from the engine, then AddImage and AddText append each item's vertices in list order, and the
 * drawer submits the lot. Images are cut to their filled part by FillPolygon, which works in a
 * unit square; text is laid out by TextRenderer and then aligned inside its rectangle. Positions
 * are in window pixels with y up.
 */
#include "platform/backend/sdl/SdlUi.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/backend/sdl/SdlGl.h"
#include "platform/backend/sdl/SdlSpriteAtlas.h"

namespace horde::sdl {
namespace {

// The point where a ray from the square's centre at angle a (radians) leaves it.
Vec2 EdgePoint(float a) {
  float c = std::cos(a), s = std::sin(a);
  // Stretches the direction until its larger component reaches 0.5: angle 0 gives (1, 0.5) and 45
  // degrees gives (1, 1).
  float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

// Radial origins: bottom, right, top, left (radians from +x, counter-clockwise).
constexpr float kRadialStart[4] = {-kPi / 2, 0, kPi / 2, kPi};

}  // namespace

// Writes the filled part of the unit square to out and returns its point count, 0 when nothing is
// filled. FillMethod::None ignores amount and gives the whole square. A radial fill needs at most
// 7 points: centre, start, four corners and end.
int FillPolygon(FillMethod method, float amount, int origin, bool clockwise, Vec2 out[12]) {
  amount = math::Clamp01(amount);
  if (method != FillMethod::None && amount <= 0) return 0;
  auto box = [&](float u0, float v0, float u1, float v1) {
    out[0] = {u0, v0}; out[1] = {u0, v1}; out[2] = {u1, v1}; out[3] = {u1, v0};
    return 4;
  };
  if (method == FillMethod::None || amount >= 1) return box(0, 0, 1, 1);
  switch (method) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the right: an amount of 0.25 covers u from 0.75 to 1.
      return origin == 1 ? box(1 - amount, 0, 1, 1) : box(0, 0, amount, 1);
    case FillMethod::Vertical:
      return origin == 1 ? box(0, 1 - amount, 1, 1) : box(0, 0, 1, amount);
    case FillMethod::Radial360: {
      float start = kRadialStart[std::clamp(origin, 0, 3)];
      float dir = clockwise ? -1.0f : 1.0f;
      float sweep = amount * 2 * kPi;
      int n = 0;
      // The centre goes first so that a fan around it stays correct past half a turn, where the
      // shape is no longer convex.
      out[n++] = {0.5f, 0.5f};
      out[n++] = EdgePoint(start);
      // Corners in sweep order: the first one past start, then every quarter turn.
      float rel0 = std::fmod((kPi / 4 - start) * dir + 8 * kPi, kPi / 2);  // to the first corner
      // Adding 8 pi keeps fmod's argument positive, as its result takes the argument's sign. A
      // start on a corner would give 0 and repeat that point.
      if (rel0 <= 1e-5f) rel0 += kPi / 2;
      // From the top, clockwise, at 0.25: rel0 is 45 degrees and sweep 90, so the points are the
      // centre, (0.5, 1), (1, 1) and (1, 0.5).
      for (float rel = rel0; rel < sweep && n < 11; rel += kPi / 2) out[n++] = EdgePoint(start + dir * rel);
      out[n++] = EdgePoint(start + dir * sweep);
      return n;
    }
    case FillMethod::None: break;
  }
  return box(0, 0, 1, 1);
}

UiPainter::UiPainter(SpriteAtlas& atlas, TextRenderer& text, BatchDrawer& drawer)
    : atlas_(atlas), text_(text), drawer_(drawer) {
  batch_.vertices.reserve(8192);
  batch_.indices.reserve(12288);
}

int UiPainter::Draw(Engine& engine, int width, int height) {
  BuildUiDrawList(engine, list_);
  batch_.Clear();
  for (const UiDrawItem& item : list_.items) {
    if (item.kind == UiDrawKind::Image) AddImage(item);
    else AddText(item);
  }
  float proj[16];
  Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), proj);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Glyph quads are queued under kGlyphTexture, so the real atlas texture is supplied here.
  return drawer_.Draw(batch_, proj, text_.texture());
}

void UiPainter::AddImage(const UiDrawItem& item) {
  std::string_view sprite = list_.Sprite(item);
  const AtlasRegion& r = sprite.empty() ? atlas_.white() : atlas_.Find(sprite);
  Vec2 poly[12];
  int n = FillPolygon(item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise, poly);
  if (n == 0) return;
  const uint32_t rgba = PackColor(item.color.r, item.color.g, item.color.b, item.color.a);
  const Vec2* c = item.corners;  // bottom-left, top-left, top-right, bottom-right
  Vertex v[12];
  for (int i = 0; i < n; ++i) {
    float u = poly[i].x, w = poly[i].y;
    // Blends the four corners by u and w, which also handles rotated rectangles. The uv below use
    // the same weights, so a partial fill crops the picture instead of squeezing it.
    Vec2 p = c[0] * ((1 - u) * (1 - w)) + c[3] * (u * (1 - w)) + c[1] * ((1 - u) * w) + c[2] * (u * w);
    v[i] = {p.x, p.y, r.u0 + (r.u1 - r.u0) * u, r.v0 + (r.v1 - r.v0) * w, rgba, 0};
  }
  batch_.AddFan(r.texture, 0, v, n);
}

void UiPainter::AddText(const UiDrawItem& item) {
  spans_.clear();
  for (uint32_t i = 0; i < item.runCount; ++i) {
    const UiTextRunDraw& run = list_.runs[item.firstRun + i];
    spans_.push_back({list_.RunText(run), run.color, run.bold});
  }
  const Rect& rect = item.screenRect;
  // A rectangle of zero width turns wrapping off, since Layout wraps only for a maxWidth above 0.
  text_.Layout(spans_.data(), static_cast<int>(spans_.size()), item.fontSize, 1.0f, rect.width, block_);
  const float ax = AlignmentX(item.alignment), ay = AlignmentY(item.alignment);
  // Block top: the rectangle's top, middle or bottom less the block's height.
  const float top = rect.yMax() - (rect.height - block_.height) * ay;
  size_t line = 0;
  for (size_t g = 0; g < block_.glyphs.size(); ++g) {
    while (line + 1 < block_.lineStarts.size() && block_.lineStarts[line + 1] <= g) ++line;
    const PlacedGlyph& p = block_.glyphs[g];
    float left = rect.x + (rect.width - block_.lineWidths[line]) * ax;
    Vertex* v = batch_.AddQuad(kGlyphTexture, 0);
    uint32_t rgba = PackColor(p.color.r, p.color.g, p.color.b, p.color.a);
    v[0] = {left + p.x0, top + p.y0, p.u0, p.v0, rgba, kGlyphVertex};
    v[1] = {left + p.x0, top + p.y1, p.u0, p.v1, rgba, kGlyphVertex};
    v[2] = {left + p.x1, top + p.y1, p.u1, p.v1, rgba, kGlyphVertex};
    v[3] = {left + p.x1, top + p.y0, p.u1, p.v0, rgba, kGlyphVertex};
  }
}

}  // namespace horde::sdl
