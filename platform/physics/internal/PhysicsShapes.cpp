// Collider shapes to Box2D shapes. Points go through the collider object's full
// transform (position, rotation, scale of every parent) into the host body's
// frame, so a scaled or mirrored child lands where it is drawn.
#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/internal/PhysicsImpl.h"

namespace horde::physics {
namespace {

// Box2D welds polygon points closer than half a linear slop and asserts when
// fewer than three remain; we reject such polygons before it sees them.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;  // metres
constexpr float kMinPolygonArea = b2_linearSlop * b2_linearSlop;  // square metres
constexpr float kMinRadius = 1e-4f;  // metres; smaller circles are taken as absent

float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// A world point (game units) in the frame, in metres.
b2Vec2 ToFrame(Vec2 world, const Frame& f) {
  Vec2 d = world - f.pos;
  float c = std::cos(f.angle), s = std::sin(f.angle);
  return {(c * d.x + s * d.y) * kMetresPerUnit, (-s * d.x + c * d.y) * kMetresPerUnit};
}

Vec2 WorldPoint(const Object& o, Vec2 local) { return o.TransformPoint(Vec3(local.x, local.y, 0)).xy(); }

void AddCircle(b2Vec2 center, float radiusMetres, ShapeList& out) {
  if (!(radiusMetres > kMinRadius)) return;
  b2CircleShape& s = out.circles.emplace_back();
  s.m_p = center;
  s.m_radius = radiusMetres;
}

// Appends one convex polygon of up to b2_maxPolygonVertices points; false when
// the points do not span an area Box2D can take.
bool AddPolygon(const b2Vec2* points, int count, ShapeList& out) {
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
    bool unique = true;
    for (int k = 0; k < n && unique; ++k)
      unique = b2DistanceSquared(points[i], kept[k]) > kWeldDistance * kWeldDistance;
    if (unique) kept[n++] = points[i];
  }
  if (n < 3) return false;
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(kept[i], kept[(i + 1) % n]);
  if (std::fabs(0.5f * area) < kMinPolygonArea) return false;
  out.polygons.emplace_back().Set(kept, n);
  return true;
}

void BoxShapes(const Object& o, const BoxCollider& box, const Frame& f, ShapeList& out) {
  float hx = 0.5f * std::fabs(box.size().x), hy = 0.5f * std::fabs(box.size().y);
  if (hx <= 0 || hy <= 0) return;
  const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = ToFrame(WorldPoint(o, box.offset() + corners[i]), f);
  AddPolygon(pts, 4, out);  // a box thinner than Box2D's slop is simply absent
}

void PolygonShapes(const Object& o, const PolygonCollider& poly, const Frame& f, ShapeList& out) {
  int n = static_cast<int>(poly.points().size());
  bool ok = n >= 3;
  if (ok) {
    // Box2D polygons hold at most 8 points: a larger convex polygon is cut into
    // a fan of pieces that share the first point.
    b2Vec2 first = ToFrame(WorldPoint(o, poly.offset() + poly.points()[0]), f);
    for (int start = 1; start < n - 1 && ok;) {
      int take = std::min(b2_maxPolygonVertices - 1, n - start);
      b2Vec2 pts[b2_maxPolygonVertices];
      pts[0] = first;
      for (int i = 0; i < take; ++i) pts[i + 1] = ToFrame(WorldPoint(o, poly.offset() + poly.points()[start + i]), f);
      ok = AddPolygon(pts, take + 1, out);
      start += take - 1;
    }
  }
  if (!ok)
    log::Error("PolygonCollider on '{}': its {} points do not make a convex polygon with an area", o.name, n);
}

// A capsule is a box between two circles (Box2D 2.4 has no capsule shape).
void CapsuleShapes(const Object& o, const CapsuleCollider& cap, const Frame& f, ShapeList& out) {
  bool vertical = cap.direction() == CapsuleCollider::Direction::Vertical;
  Vec3 scale = o.lossyScale();
  float along = std::fabs(vertical ? cap.size().y * scale.y : cap.size().x * scale.x);
  float across = std::fabs(vertical ? cap.size().x * scale.x : cap.size().y * scale.y);
  float r = 0.5f * across;  // game units
  Vec2 center = WorldPoint(o, cap.offset());
  Vec3 axis3 = o.rotation() * (vertical ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
  Vec2 axis = axis3.xy().Normalized();
  float half = 0.5f * along - r;  // half length of the straight part
  if (half * kMetresPerUnit <= kWeldDistance || axis == Vec2{}) {
    AddCircle(ToFrame(center, f), r * kMetresPerUnit, out);
    return;
  }
  AddCircle(ToFrame(center + axis * half, f), r * kMetresPerUnit, out);
  AddCircle(ToFrame(center - axis * half, f), r * kMetresPerUnit, out);
  Vec2 perp = Vec2{-axis.y, axis.x} * r;
  b2Vec2 pts[4] = {ToFrame(center + axis * half + perp, f), ToFrame(center - axis * half + perp, f),
                   ToFrame(center - axis * half - perp, f), ToFrame(center + axis * half - perp, f)};
  AddPolygon(pts, 4, out);
}

}  // namespace

bool PoseKey::Near(const PoseKey& o) const {
  constexpr float kPos = 1e-3f, kAngle = 1e-3f, kScale = 1e-5f;  // game units, degrees, factor
  return std::fabs(pos.x - o.pos.x) < kPos && std::fabs(pos.y - o.pos.y) < kPos &&
         std::fabs(NormalizeDegrees(angle - o.angle)) < kAngle && std::fabs(scale.x - o.scale.x) < kScale &&
         std::fabs(scale.y - o.scale.y) < kScale;
}

Frame FrameOf(const Object& o) { return {o.position().xy(), o.eulerAngles().z * kDeg2Rad}; }

Frame FrameOf(const b2Body& b) { return {FromB2(b.GetPosition()), b.GetAngle()}; }

PoseKey KeyOf(const Object& o, const Frame& frame) {
  Frame mine = FrameOf(o);
  b2Vec2 rel = ToFrame(mine.pos, frame);
  Vec3 s = o.lossyScale();
  return {FromB2(rel), NormalizeDegrees((mine.angle - frame.angle) * kRad2Deg), {s.x, s.y}};
}

ShapeKind KindOf(const Collider& c) {
  if (dynamic_cast<const CircleCollider*>(&c)) return ShapeKind::Circle;
  if (dynamic_cast<const BoxCollider*>(&c)) return ShapeKind::Box;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeKind::Capsule;
  if (dynamic_cast<const PolygonCollider*>(&c)) return ShapeKind::Polygon;
  return ShapeKind::Unknown;
}

void ComputeShapes(const Collider& c, ShapeKind kind, const Frame& f, ShapeList& out) {
  const Object& o = c.object();
  switch (kind) {
    case ShapeKind::Circle: {
      const auto& circle = static_cast<const CircleCollider&>(c);
      Vec3 s = o.lossyScale();
      float scale = std::max(std::fabs(s.x), std::fabs(s.y));
      AddCircle(ToFrame(WorldPoint(o, c.offset()), f), std::fabs(circle.radius()) * scale * kMetresPerUnit, out);
      break;
    }
    case ShapeKind::Box: BoxShapes(o, static_cast<const BoxCollider&>(c), f, out); break;
    case ShapeKind::Capsule: CapsuleShapes(o, static_cast<const CapsuleCollider&>(c), f, out); break;
    case ShapeKind::Polygon: PolygonShapes(o, static_cast<const PolygonCollider&>(c), f, out); break;
    case ShapeKind::Unknown: break;
  }
}

}  // namespace horde::physics
