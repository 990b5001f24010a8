/*
 * Steps input and engine together by one fixed frame time, so a run depends on the frame count and
 * not on the wall clock. Frames and Advance both go through Frame, and StateHash folds the
 * resulting scene into one number.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/backend/headless/HeadlessInput.h"

namespace horde {
namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Vec(Vec3 v) { Float(v.x); Float(v.y); Float(v.z); }
};

void HashObject(const Object& o, Fnv& f) {
  f.Bytes(o.name.data(), o.name.size());
  f.Bytes(o.tag().data(), o.tag().size());
  bool active = o.activeSelf();
  f.Bytes(&active, 1);
  f.Vec(o.localPosition());
  Quat q = o.localRotation();
  f.Float(q.x); f.Float(q.y); f.Float(q.z); f.Float(q.w);
  f.Vec(o.localScale());
  // Children follow their parent in list order, so the order of siblings counts in the hash too.
  for (const Object* c : o.children()) HashObject(*c, f);
}
}  // namespace

void HeadlessRunner::Frame() {
  InputSystem& input = InputSystem::Current();
  // Feeds up to the end of this frame, before Update applies it: from time 0 with frames of 0.1 s,
  // an event at 0.05 s lands in the first frame.
  if (script_ && input_) script_->Feed(*input_, input.time() + frame_);
  input.Update(static_cast<float>(frame_));
  engine_.Frame(frame_);
}

void HeadlessRunner::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void HeadlessRunner::Advance(double seconds) {
  // Whole frames counted up front, as Engine::Advance does.
  const double frames = std::round(seconds / frame_);
  if (!(frames <= static_cast<double>(kMaxAdvanceFrames))) {  // NaN fails too
    log::Error("HeadlessRunner: cannot advance {} s in frames of {} s; nothing ran", seconds, frame_);
    return;
  }
  for (int64_t i = 0; i < static_cast<int64_t>(frames); ++i) Frame();
}

uint64_t HeadlessRunner::StateHash() const {
  Fnv f;
  for (const Object* r : engine_.roots()) HashObject(*r, f);
  // Game time is hashed last, so equal scenes at different times still differ.
  double t = engine_.gameTime();
  f.Bytes(&t, sizeof t);
  return f.h;
}

}  // namespace horde
