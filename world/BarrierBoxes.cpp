#include "world/BarrierBoxes.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Physics.h"

namespace horde {

namespace {
constexpr const char* kBarrierTag = "barrier";
}  // namespace

BoxExtent ExtentOf(const BoxCollider& box) {
  const Object& o = box.object();
  const Vec3 scale = o.lossyScale();
  return {o.position().xy() + box.offset(),
          {0.5f * box.size().x * std::fabs(scale.x), 0.5f * box.size().y * std::fabs(scale.y)}};
}

bool CircleTouches(Vec2 centre, float radius, const BoxExtent& e) {
  const Vec2 d{std::fabs(centre.x - e.at.x) - e.half.x, std::fabs(centre.y - e.at.y) - e.half.y};
  const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return outside.SqrLength() <= radius * radius;
}

bool CircleTouchesBox(Vec2 centre, float radius, const BoxCollider* box) {
  return box && box->isActiveAndEnabled() && CircleTouches(centre, radius, ExtentOf(*box));
}

void BarrierBoxes::Gather(Engine& engine) {
  engine_ = &engine;
  tagChanges_ = &engine.TagChangeCount(kBarrierTag);
  changes_ = *tagChanges_;
  frame_ = engine.frameCount();
  scratch_.clear();
  engine.FindAllWithTag(kBarrierTag, scratch_);
  entries_.clear();
  for (Object* o : scratch_)
    if (const auto* box = o->GetComponent<BoxCollider>()) entries_.push_back({ExtentOf(*box), o});
}

// A barrier unchanged since the gathering gives the same extent now, so the kept
// extents find every barrier the live test would; the live test has the last word
// (a collider switched off meanwhile, say).
Object* BarrierBoxes::FirstTouching(Engine& engine, Vec2 centre, float radius) {
  if (&engine != engine_ || engine.frameCount() != frame_ || *tagChanges_ != changes_)
    Gather(engine);
  for (const Entry& e : entries_)
    if (CircleTouches(centre, radius, e.extent) && CircleTouchesBox(centre, radius, e.object->GetComponent<BoxCollider>()))
      return e.object;
  return nullptr;
}

}  // namespace horde
