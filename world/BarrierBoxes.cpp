#include "world/BarrierBoxes.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Physics.h"

namespace horde {

namespace {
constexpr const char* kBarrierTag = "barrier";
constexpr float kCellWidth = 64;      // world units: the narrowest strip
constexpr float kMostCells = 4096;    // strips widen beyond this many
constexpr float kRoundingRoom = 1;    // world units added to a shot's reach across strips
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

void BarrierBoxes::Reserve(size_t barriers) {
  const size_t strips = static_cast<size_t>(kMostCells) + 2;
  for (std::vector<uint32_t>* v : {&cellStart_, &scratchStart_}) v->reserve(strips);
  for (std::vector<uint32_t>* v : {&cellEntries_, &unplaced_}) v->reserve(barriers);
  for (std::vector<Object*>* v : {&scratch_, &boxless_}) v->reserve(barriers);
  entries_.reserve(barriers);
}

void BarrierBoxes::Gather(Engine& engine) {
  engine_ = &engine;
  tagChanges_ = &engine.TagChangeCount(kBarrierTag);
  changes_ = *tagChanges_;
  frame_ = engine.frameCount();
  scratch_.clear();
  engine.FindAllWithTag(kBarrierTag, scratch_);
  entries_.clear();
  boxless_.clear();
  for (Object* o : scratch_) {
    if (auto* box = o->GetComponent<BoxCollider>()) entries_.push_back({ExtentOf(*box), o, box, box->size(), box->offset()});
    else boxless_.push_back(o);
  }

  unplaced_.clear();
  cellStart_.clear();
  cellEntries_.clear();
  float lastX = 0;
  bool any = false;
  widest_ = 0;
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const BoxExtent& e = entries_[i].extent;
    if (!std::isfinite(e.at.x) || !std::isfinite(e.half.x)) {
      unplaced_.push_back(i);
      continue;
    }
    firstX_ = any ? std::min(firstX_, e.at.x) : e.at.x;
    lastX = any ? std::max(lastX, e.at.x) : e.at.x;
    widest_ = std::max(widest_, e.half.x);
    any = true;
  }
  if (!any) return;
  const float span = lastX - firstX_;
  cellWidth_ = std::max(kCellWidth, span / kMostCells);
  const auto cellOf = [this](float x) { return static_cast<size_t>((x - firstX_) / cellWidth_); };
  const size_t cells = std::isfinite(span) ? cellOf(lastX) + 1 : 0;
  if (cells == 0) {  // spread too far for strips: all of them tested
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (std::isfinite(entries_[i].extent.at.x) && std::isfinite(entries_[i].extent.half.x)) unplaced_.push_back(i);
    std::sort(unplaced_.begin(), unplaced_.end());
    return;
  }
  // Counted into their strips, then placed in tag order within each.
  cellStart_.assign(cells + 1, 0);
  for (const Entry& e : entries_)
    if (std::isfinite(e.extent.at.x) && std::isfinite(e.extent.half.x)) ++cellStart_[cellOf(e.extent.at.x) + 1];
  for (size_t k = 0; k < cells; ++k) cellStart_[k + 1] += cellStart_[k];
  cellEntries_.resize(cellStart_[cells]);
  scratchStart_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const BoxExtent& e = entries_[i].extent;
    if (std::isfinite(e.at.x) && std::isfinite(e.half.x)) cellEntries_[scratchStart_[cellOf(e.at.x)]++] = i;
  }
}

bool BarrierBoxes::StillHolds() const {
  for (const Entry& e : entries_) {
    const BoxCollider* box = e.box.get();
    if (!box || box->size() != e.size || box->offset() != e.offset) return false;
  }
  for (const Object* o : boxless_)
    if (o->GetComponent<BoxCollider>()) return false;
  return true;
}

bool BarrierBoxes::Touches(const Entry& e, Vec2 centre, float radius) {
  return CircleTouches(centre, radius, e.extent) &&
         CircleTouchesBox(centre, radius, e.object->GetComponent<BoxCollider>());
}

// A barrier unchanged since the gathering gives the same extent now, so the kept
// extents find every barrier the live test would; the live test has the last word
// (a collider switched off meanwhile, say). Of the strips only those a touching
// box could stand in are walked (with a unit to spare for rounding); the first in
// tag order among them wins, as it would in a walk of them all.
Object* BarrierBoxes::FirstTouching(Engine& engine, Vec2 centre, float radius) {
  if (&engine != engine_ || *tagChanges_ != changes_) {
    Gather(engine);
  } else if (engine.frameCount() != frame_) {
    // Switching, moving, turning, scaling, retagging or destroying a barrier all
    // count as tag changes; a box can still change apart from them.
    if (StillHolds()) frame_ = engine.frameCount();
    else Gather(engine);
  }
  uint32_t best = static_cast<uint32_t>(entries_.size());
  for (uint32_t i : unplaced_)
    if (i < best && Touches(entries_[i], centre, radius)) best = i;
  const float reach = std::fabs(radius) + widest_ + kRoundingRoom;  // a circle reads its radius squared
  const float lo = centre.x - reach, hi = centre.x + reach;
  if (!(lo <= hi)) {
    // Not a number: a walk of them all answers.
    for (uint32_t i = 0; i < entries_.size() && i < best; ++i)
      if (Touches(entries_[i], centre, radius)) best = i;
  } else if (!cellStart_.empty()) {
    const size_t cells = cellStart_.size() - 1;
    const float lastEdge = firstX_ + cellWidth_ * static_cast<float>(cells);
    if (hi >= firstX_ && lo <= lastEdge) {
      const size_t first = lo <= firstX_ ? 0 : std::min(cells - 1, static_cast<size_t>((lo - firstX_) / cellWidth_));
      const size_t last = hi >= lastEdge ? cells - 1 : std::min(cells - 1, static_cast<size_t>((hi - firstX_) / cellWidth_));
      for (size_t k = first; k <= last; ++k)
        for (uint32_t at = cellStart_[k]; at < cellStart_[k + 1]; ++at) {
          const uint32_t i = cellEntries_[at];
          if (i < best && Touches(entries_[i], centre, radius)) best = i;
        }
    }
  }
  return best < entries_.size() ? entries_[best].object : nullptr;
}

}  // namespace horde
