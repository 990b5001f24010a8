/*
 * Turns the scene into one batch of textured quads per frame and hands it to the drawer with the
 * camera's projection. Draw computes the view rectangle and pixel scale that the Add methods read,
 * then merges the sorted world texts into the draw list so that quads are added back to front.
 * Sprites, particles and text share one vertex format, and text goes through a layout block that
 * is reused from one string to the next. The Add methods count into the caller's stats through a
 * pointer Draw sets, so they work only inside a Draw call.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/backend/sdl/SdlGl.h"
#include "platform/backend/sdl/SdlSpriteAtlas.h"

namespace horde::sdl {
namespace {

// Material float for the hue shift. Glyph quads put kGlyphVertex in the same vertex field instead.
constexpr const char* kHue = "_Hue";

// Scrambles the bits without losing any: different inputs give different outputs, and 0 stays 0.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16; x *= 0x7feb352du; x ^= x >> 15; x *= 0x846ca68bu; x ^= x >> 16;
  return x;
}
// Keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1: 0x800000
// gives 0.5.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / 16777216.0f; }

// A local point of a quad to world space: scaled, rotated by (c, s), moved.
struct Pose2 {
  // c and s are the cosine and sine of one angle. Apply does not scale, so callers scale the
  // corners first. With c 0 and s 1, (1, 0) lands one unit above origin.
  Vec2 origin;
  float c = 1, s = 0;
  Vec2 Apply(float x, float y) const { return {origin.x + x * c - y * s, origin.y + x * s + y * c}; }
};

// Writes four vertices in the order bottom left, top left, top right, bottom right. v0 belongs to
// the y0 edge, so swapping a pair of texture coordinates mirrors the picture.
void SetQuad(Vertex* v, const Pose2& p, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
             float v1, uint32_t rgba, float hue) {
  const Vec2 bl = p.Apply(x0, y0), tl = p.Apply(x0, y1), tr = p.Apply(x1, y1), br = p.Apply(x1, y0);
  v[0] = {bl.x, bl.y, u0, v0, rgba, hue};
  v[1] = {tl.x, tl.y, u0, v1, rgba, hue};
  v[2] = {tr.x, tr.y, u1, v1, rgba, hue};
  v[3] = {br.x, br.y, u1, v0, rgba, hue};
}

}  // namespace

SceneRenderer::SceneRenderer(Engine& engine, SpriteAtlas& atlas, TextRenderer& text, BatchDrawer& drawer)
    : engine_(engine), atlas_(atlas), text_(text), drawer_(drawer) {
  // Starting room for 4096 quads of four vertices and six indices, not a limit.
  drawList_.reserve(4096);
  batch_.vertices.reserve(4096 * 4);
  batch_.indices.reserve(4096 * 6);
  batch_.commands.reserve(64);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(int width, int height, RenderStats& stats) {
  stats_ = &stats;
  batch_.Clear();
  Camera* cam = Camera::main();
  if (!cam || width <= 0 || height <= 0) return;
  const Vec2 eye = cam->object().position().xy();
  // The camera's size is half the view's height. With size 5 on 1920x1080, halfW is about 8.89 and
  // pixelsPerUnit_ is 108.
  const float halfH = cam->orthographicSize();
  const float halfW = halfH * static_cast<float>(width) / static_cast<float>(height);
  viewMin_ = {eye.x - halfW, eye.y - halfH};
  viewMax_ = {eye.x + halfW, eye.y + halfH};
  pixelsPerUnit_ = static_cast<float>(height) / (2 * halfH);
  const DrawView view{viewMin_, viewMax_};
  BuildDrawList(engine_, drawList_, &view, &stats.culled);

  // World texts go in among the renderers by (layer rank, order), after the
  // renderers of the same key.
  worldChars_.Clear();
  BuildWorldTextList(engine_, worldTexts_, worldChars_);
  worldOrder_.clear();
  for (uint32_t i = 0; i < worldTexts_.size(); ++i) worldOrder_.push_back(i);
  auto key = [&](uint32_t i) {
    const WorldText* t = worldTexts_[i].source;
    return std::pair<int, int>(SortingLayers::RankOf(SortingLayers::IdOf(t->sortingLayer)), t->sortingOrder);
  };
  // Sorts indices rather than the texts, and stably, so texts with equal keys keep their list
  // order.
  std::stable_sort(worldOrder_.begin(), worldOrder_.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });

  size_t nextText = 0;
  for (const DrawItem& d : drawList_) {
    // The strict comparison lets a text wait for renderers of its own key: one at (2, 0) follows
    // the item at (2, 0) and precedes (2, 1). The merge relies on drawList_ being in the same key
    // order.
    while (nextText < worldOrder_.size() && key(worldOrder_[nextText]) < std::pair<int, int>(d.layerRank, d.order))
      AddWorldText(worldTexts_[worldOrder_[nextText++]]);
    switch (d.kind) {
      case DrawKind::Sprite: AddSprite(d); break;
      case DrawKind::Particles: AddParticles(d); break;
      case DrawKind::Text: AddLabel(d); break;
    }
  }
  while (nextText < worldOrder_.size()) AddWorldText(worldTexts_[worldOrder_[nextText++]]);

  float proj[16];
  Ortho(viewMin_.x, viewMax_.x, viewMin_.y, viewMax_.y, proj);
  stats.worldDrawCalls += drawer_.Draw(batch_, proj, text_.texture());
}

void SceneRenderer::AddSprite(const DrawItem& d) {
  // A negative scale gives a negative half size, which mirrors the quad through its corners.
  float hx = d.size.x * d.scale.x * 0.5f, hy = d.size.y * d.scale.y * 0.5f;
  // Off-screen sprites cost nothing past this test (a circle around the quad).
  float reach = (std::fabs(hx) + std::fabs(hy));
  if (d.position.x + reach < viewMin_.x || d.position.x - reach > viewMax_.x ||
      d.position.y + reach < viewMin_.y || d.position.y - reach > viewMax_.y) {
    ++stats_->culled;
    return;
  }
  const SpriteRenderer* s = d.sprite();
  const AtlasRegion& r = atlas_.Find(s->sprite);
  float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
  if (r.placeholder) {
    // A placeholder's shapes are the same mirrored; only its letters would turn.
    hx = std::fabs(hx);
    hy = std::fabs(hy);
  } else {
    // Flips act on the texture coordinates, so a flip and a negative scale on the same axis cancel
    // out.
    if (d.flipX) std::swap(u0, u1);
    if (d.flipY) std::swap(v0, v1);
  }
  float hue = 0;
  if (const Material* m = s->drawMaterial()) hue = math::Clamp(m->GetFloat(kHue), -1.0f, 1.0f);

  Pose2 pose;
  float a = d.angle * kDeg2Rad;
  pose.c = std::cos(a);
  pose.s = std::sin(a);
  pose.origin = d.position;
  // Placeholder animation: a bob and a squash over the playing state's time.
  if (const Animator* anim = s->object().GetComponent<Animator>();
      anim && anim->isActiveAndEnabled() && !anim->currentState().empty() && !anim->hasEnded()) {
    // One swing per cycle: 0 at the start, 1 at a quarter, -1 at three quarters.
    float w = std::sin(anim->normalizedTime() * 2 * kPi);
    // Moves along the sprite's own up direction, by at most kAnimationBob of its height. The size
    // changes below are opposite, so it widens as it flattens.
    pose.origin = pose.origin + Vec2{-pose.s, pose.c} * (std::fabs(hy) * 2 * kAnimationBob * w);
    hx *= 1 + 0.5f * kAnimationBob * w;
    hy *= 1 - 0.5f * kAnimationBob * w;
  }
  Vertex* v = batch_.AddQuad(r.texture, d.layerRank);
  SetQuad(v, pose, -hx, -hy, hx, hy, u0, v0, u1, v1, PackColor(d.color.r, d.color.g, d.color.b, d.color.a), hue);
  ++stats_->sprites;
}

// No particle state is stored: position, size and alpha are worked out afresh from the system's
// time and a hash.
void SceneRenderer::AddParticles(const DrawItem& d) {
  const ParticleSystem* p = d.particles();
  const AtlasRegion& dot = atlas_.dot();
  // The floor keeps the divisions by life below away from zero.
  const float life = std::max(p->startLifetime, 0.05f);
  const float t = p->time();
  const float size = std::max(p->startSize * std::fabs(d.scale.y), kMinParticleSize);
  const uint32_t seed = Mix(d.sequence * 2654435761u);
  for (int i = 0; i < kParticlesPerSystem; ++i) {
    // Particle i is emitted every lifetime, staggered through it.
    float emit = life * static_cast<float>(i) / kParticlesPerSystem;
    if (t < emit && !p->loop) continue;
    // fmod keeps the sign of its first argument, so 64 lifetimes are added to keep it positive.
    // With life 2, t 0.5 and emit 1.5, 127 leaves age 1.
    float age = std::fmod(t - emit + life * 64.0f, life);
    float k = age / life;
    // Depends on the system and i but not on time, so a particle keeps its direction and speed
    // between frames.
    uint32_t h = Mix(seed + static_cast<uint32_t>(i) * 0x9E3779B9u);
    float dirA = Unit(h) * 2 * kPi;
    float speed = kParticleSpeed * (0.5f + Unit(Mix(h)));
    Vec2 at = d.position + Vec2{std::cos(dirA), std::sin(dirA)} * (speed * age);
    // The dot grows from size to one and a half times size across while its alpha fades to zero.
    float half = size * (0.5f + 0.25f * k);
    Pose2 pose;
    pose.origin = at;
    Color c = d.color;
    Vertex* v = batch_.AddQuad(dot.texture, d.layerRank);
    SetQuad(v, pose, -half, -half, half, half, dot.u0, dot.v0, dot.u1, dot.v1,
            PackColor(c.r, c.g, c.b, c.a * (1 - k)), 0);
    ++stats_->particles;
  }
}

void SceneRenderer::AddLabel(const DrawItem& d) {
  const TextLabel* l = d.text();
  spans_.clear();
  spans_.push_back({l->text, d.color, false});
  text_.Layout(spans_.data(), 1, l->fontSize, pixelsPerUnit_ * std::fabs(d.scale.y), 0, block_);
  // Indexed by the alignment's value, so its enumerators must stay 0 to 2 in left, centre, right
  // order.
  static constexpr float kAlignX[] = {0.0f, 0.5f, 1.0f};
  AddBlock(d.position, d.angle, {std::fabs(d.scale.x), std::fabs(d.scale.y)},
           kAlignX[static_cast<int>(l->alignment)], 0.5f, d.layerRank);
  ++stats_->texts;
}

void SceneRenderer::AddWorldText(const WorldTextDraw& w) {
  spans_.clear();
  const UiDrawItem& item = w.item;
  for (uint32_t r = 0; r < item.runCount; ++r) {
    const UiTextRunDraw& run = worldChars_.runs[item.firstRun + r];
    spans_.push_back({worldChars_.RunText(run), run.color, run.bold});
  }
  text_.Layout(spans_.data(), static_cast<int>(spans_.size()), item.fontSize, pixelsPerUnit_, 0, block_);
  int rank = SortingLayers::RankOf(SortingLayers::IdOf(w.source->sortingLayer));
  AddBlock(w.position.xy(), w.rotationDeg, {1, 1}, AlignmentX(item.alignment), AlignmentY(item.alignment), rank);
  ++stats_->texts;
}

// The laid-out block placed with its alignment point (alignX across from the
// left, alignY down from the top) on origin; each line aligned on its own.
void SceneRenderer::AddBlock(Vec2 origin, float angleDeg, Vec2 scale, float alignX, float alignY, int layer) {
  Pose2 pose;
  float a = angleDeg * kDeg2Rad;
  pose.c = std::cos(a);
  pose.s = std::sin(a);
  pose.origin = origin;
  // Raises the block by its share of the height: 4 high with alignY 0.5 moves up 2, putting its
  // middle on origin.
  const float top = block_.height * alignY;
  // Only moves forward, as glyphs come in line order. Line starts 0, 5, 5 put glyph 5 on the third
  // line, stepping over the empty second.
  size_t line = 0;
  for (size_t g = 0; g < block_.glyphs.size(); ++g) {
    while (line + 1 < block_.lineStarts.size() && block_.lineStarts[line + 1] <= g) ++line;
    const PlacedGlyph& p = block_.glyphs[g];
    float dx = -block_.lineWidths[line] * alignX;
    Vertex* v = batch_.AddQuad(kGlyphTexture, layer);
    SetQuad(v, pose, (p.x0 + dx) * scale.x, (p.y0 + top) * scale.y, (p.x1 + dx) * scale.x, (p.y1 + top) * scale.y,
            p.u0, p.v0, p.u1, p.v1, PackColor(p.color.r, p.color.g, p.color.b, p.color.a), kGlyphVertex);
  }
}

}  // namespace horde::sdl
