/*
 * Turns the registry of live renderers into a sorted list of things to draw. BuildDrawList filters
 * each renderer by engine, state and content, gives it a world pose by composing its ancestors'
 * transforms, drops sprites outside the view and sorts what is left. The items hold raw renderer
 * pointers, so a list is good only while those renderers exist.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace horde {
namespace {

// A 2D affine transform: columns ax, ay and origin t.
struct Affine {
  Vec2 ax{1, 0}, ay{0, 1}, t;
  Vec2 Apply(Vec2 p) const { return ax * p.x + ay * p.y + t; }
};

// Parent * local, walking up once; the object's z comes back through z.
Affine WorldAffine(const Object& o, float& z) {
  Affine m;
  z = 0;
  for (const Object* x = &o; x; x = x->parent()) {
    Quat q = x->localRotation();
    Vec3 s = x->localScale();
    // Most objects are unturned: their axes are the scaled unit axes.
    const bool turned = !(q == Quat::Identity());
    Vec3 rx = turned ? q * Vec3{s.x, 0, 0} : Vec3{s.x, 0, 0};
    Vec3 ry = turned ? q * Vec3{0, s.y, 0} : Vec3{0, s.y, 0};
    Vec3 p = x->localPosition();
    Affine local{{rx.x, rx.y}, {ry.x, ry.y}, {p.x, p.y}};
    Affine out;
    // The axes take only the parent's turn and scale, the origin its offset too: a child at x 2
    // under a parent at x 10 with scale 3 lands at 3 * 2 + 10 = 16.
    out.ax = local.ax * m.ax.x + local.ay * m.ax.y;
    out.ay = local.ax * m.ay.x + local.ay * m.ay.y;
    out.t = local.Apply(m.t);
    m = out;
    // Depth is a plain sum of local z; the ancestors' scale and turn do not affect it.
    z += p.z;
  }
  return m;
}

void Pose(const Object& o, DrawItem& d) {
  Affine m = WorldAffine(o, d.z);
  d.position = m.t;
  // A negative determinant means the axes are mirrored, which their lengths alone would lose.
  // Scale (-2, 1) unturned gives ax (-2, 0) and det -2, and comes out as angle 0 with scale (-2,
  // 1).
  float det = m.ax.x * m.ay.y - m.ax.y * m.ay.x;
  float sx = m.ax.Length(), sy = m.ay.Length();
  if (det < 0) {
    // Mirrored: put the mirror on x, so a half-turn about y reads as scale.x < 0.
    d.angle = std::atan2(-m.ax.y, -m.ax.x) * kRad2Deg;
    d.scale = {-sx, sy};
  } else {
    d.angle = std::atan2(m.ax.y, m.ax.x) * kRad2Deg;
    d.scale = {sx, sy};
  }
}

bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
  if (a.order != b.order) return a.order < b.order;
  // std::sort is not stable, so this tie-break keeps equal orders from swapping between frames.
  return a.sequence < b.sequence;
}

}  // namespace

const SpriteRenderer* DrawItem::sprite() const {
  return kind == DrawKind::Sprite ? static_cast<const SpriteRenderer*>(renderer) : nullptr;
}
const TextLabel* DrawItem::text() const {
  return kind == DrawKind::Text ? static_cast<const TextLabel*>(renderer) : nullptr;
}
const ParticleSystem* DrawItem::particles() const {
  return kind == DrawKind::Particles ? static_cast<const ParticleSystem*>(renderer) : nullptr;
}

// True when a sprite's quad (a circle around it) lies wholly outside the view.
bool OutsideView(const DrawItem& d, const DrawView& v) {
  // Half the width plus half the height is at least the half diagonal, so the test holds at any
  // angle. A 64 x 64 sprite at scale 1 gets a reach of 64 where about 45 would do.
  const float reach = (std::fabs(d.size.x * d.scale.x) + std::fabs(d.size.y * d.scale.y)) * 0.5f;
  return d.position.x + reach < v.min.x || d.position.x - reach > v.max.x || d.position.y + reach < v.min.y ||
         d.position.y - reach > v.max.y;
}

void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out, const DrawView* view, int* culled) {
  out.clear();
  for (Renderer* r : Renderer::live()) {
    if (&r->engine() != &engine || !r->isActiveAndEnabled()) continue;
    DrawItem d;
    d.renderer = r;
    switch (r->kind()) {
      case Renderer::Kind::Sprite: {
        auto* s = static_cast<const SpriteRenderer*>(r);
        if (s->sprite.empty()) continue;
        d.kind = DrawKind::Sprite;
        d.size = s->size();
        d.color = s->color;
        d.flipX = s->flipX;
        d.flipY = s->flipY;
        break;
      }
      case Renderer::Kind::Text: {
        auto* t = static_cast<const TextLabel*>(r);
        if (t->text.empty()) continue;
        d.kind = DrawKind::Text;
        d.color = t->color;
        break;
      }
      case Renderer::Kind::Particles: {
        auto* p = static_cast<const ParticleSystem*>(r);
        if (!p->isAlive()) continue;
        d.kind = DrawKind::Particles;
        d.color = p->startColor;
        break;
      }
      case Renderer::Kind::Other:
        continue;
    }
    Pose(r->object(), d);
    // Text and particles carry size 0 and would be judged by their position alone, so they skip
    // the test. The count is added to, not reset, so the caller has to zero it.
    if (view && d.kind == DrawKind::Sprite && OutsideView(d, *view)) {
      if (culled) ++*culled;
      continue;
    }
    d.layerRank = SortingLayers::RankOf(r->sortingLayerId());
    d.order = r->sortingOrder;
    d.sequence = r->liveSequence();
    out.push_back(d);
  }
  std::sort(out.begin(), out.end(), Before);
}

}  // namespace horde
