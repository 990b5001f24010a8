#include "platform/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/Component.h"
#include "platform/Log.h"

namespace horde {

// --- frame pool ----------------------------------------------------------------
// Coroutine frames come in few sizes; freed ones are kept by size class and handed
// out again, so a routine started every kill allocates nothing in steady play.
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* g_frames[kClasses] = {};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls < kClasses && g_frames[cls]) {
    FreeFrame* f = g_frames[cls];
    g_frames[cls] = f->next;
    return f;
  }
  if (cls < kClasses) return ::operator new(cls * kClass);
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls < kClasses) {
    auto* f = static_cast<FreeFrame*>(p);
    f->next = g_frames[cls];
    g_frames[cls] = f;
    return;
  }
  ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* s = parent.promise().scheduler;
  return s->StartChild(parent.promise().slot, child);
}

void Wait::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitGame(h.promise().slot, seconds);
}
void WaitReal::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitRealTime(h.promise().slot, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitFrame(h.promise().slot);
}
void Until::await_suspend(Routine::Handle h) {
  h.promise().scheduler->WaitUntil(h.promise().slot, std::move(predicate), false);
}
void While::await_suspend(Routine::Handle h) {
  h.promise().scheduler->WaitUntil(h.promise().slot, std::move(predicate), true);
}

// --- scheduler -------------------------------------------------------------------

namespace {
struct Later {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.at != b.at ? a.at > b.at : a.seq > b.seq;
  }
};
}  // namespace

RoutineScheduler::RoutineScheduler() {
  slots_.reserve(1024);
  gameHeap_.reserve(1024);
  realHeap_.reserve(64);
  frameList_.reserve(256);
  untilList_.reserve(256);
  scratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_)
    if (s.generation && s.handle) s.handle.destroy();
}

uint32_t RoutineScheduler::Allocate(Component* owner, Routine::Handle h, std::string_view name) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  static uint32_t nextGeneration = 1;
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = owner;
  s.name.assign(name.data(), name.size());
  s.generation = nextGeneration++;
  if (nextGeneration == 0) nextGeneration = 1;
  s.parent = s.child = 0;
  s.wait = WaitKind::None;
  s.running = s.stopRequested = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  if (owner) ++owner->routineCount_;
  ++live_;
  return slot;
}

void RoutineScheduler::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.generation) return;
  Routine::Handle h = s.handle;
  if (s.owner) --s.owner->routineCount_;
  s.handle = nullptr;
  s.owner = nullptr;
  s.generation = 0;
  s.predicate = nullptr;
  s.wait = WaitKind::None;
  free_.push_back(slot);
  --live_;
  if (h) h.destroy();  // after the slot is free: locals' destructors may start routines
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r, std::string_view name) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  uint32_t slot = Allocate(owner, h, name);
  RoutineHandle handle{slot, slots_[slot].generation};
  Resume(slot);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::StartChild(uint32_t parent, Routine::Handle child) {
  Component* owner = slots_[parent].owner;
  std::string name = slots_[parent].name;  // Allocate may move the slots
  uint32_t slot = Allocate(owner, child, name);
  uint32_t gen = slots_[slot].generation;
  slots_[slot].parent = parent + 1;
  slots_[parent].child = slot + 1;
  slots_[parent].wait = WaitKind::Child;
  // The child's first run happens inside the parent's suspension: a child that
  // ends at once lets the parent go on without suspending.
  Slot& c = slots_[slot];
  c.running = true;
  c.handle.resume();
  Slot& c2 = slots_[slot];
  c2.running = false;
  bool done = c2.generation == gen && (c2.handle.done() || c2.stopRequested);
  if (done || c2.generation != gen) {
    if (c2.generation == gen) Free(slot);
    slots_[parent].child = 0;
    slots_[parent].wait = WaitKind::None;
    // A parent stopped meanwhile stays suspended: Resume ends it on return.
    return slots_[parent].stopRequested;
  }
  return true;
}

void RoutineScheduler::Resume(uint32_t slot) {
  uint32_t gen = slots_[slot].generation;
  slots_[slot].wait = WaitKind::None;
  slots_[slot].running = true;
  slots_[slot].handle.resume();
  Slot& s = slots_[slot];
  if (s.generation != gen) return;
  s.running = false;
  if (!s.handle.done() && !s.stopRequested) return;
  uint32_t parent = s.parent;
  bool finishedNormally = s.handle.done() && !s.stopRequested;
  if (s.stopRequested && s.child) StopSlot(s.child - 1);
  Free(slot);
  if (parent && finishedNormally) {
    Slot& p = slots_[parent - 1];
    if (p.generation && p.wait == WaitKind::Child && p.child == slot + 1) {
      p.child = 0;
      Resume(parent - 1);
    }
  }
}

void RoutineScheduler::StopSlot(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.generation) return;
  if (s.child) {
    uint32_t child = s.child - 1;
    s.child = 0;
    StopSlot(child);
  }
  Slot& again = slots_[slot];
  if (again.running) {
    again.stopRequested = true;  // ended once it suspends
    return;
  }
  Free(slot);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (IsRunning(h)) StopSlot(h.slot);
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name) {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.generation && s.owner == owner && !s.parent && s.name == name) StopSlot(i);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (uint32_t i = 0; i < slots_.size() && owner->routineCount_ > 0; ++i) {
    Slot& s = slots_[i];
    if (s.generation && s.owner == owner && !s.parent) StopSlot(i);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h.generation && h.slot < slots_.size() && slots_[h.slot].generation == h.generation &&
         !slots_[h.slot].stopRequested;
}

bool RoutineScheduler::IsRunningNamed(const Component* owner, std::string_view name) const {
  for (const Slot& s : slots_)
    if (s.generation && s.owner == owner && !s.stopRequested && s.name == name) return true;
  return false;
}

namespace {
// Negative and NaN waits are none: a NaN time would break the heap's order and
// hold every wait behind it.
float WaitSeconds(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

void RoutineScheduler::WaitGame(uint32_t slot, float seconds) {
  slots_[slot].wait = WaitKind::Game;
  gameHeap_.push_back({gameTime_ + WaitSeconds(seconds), seq_++, slot, slots_[slot].generation, frame_});
  std::push_heap(gameHeap_.begin(), gameHeap_.end(), Later{});
}

void RoutineScheduler::WaitRealTime(uint32_t slot, float seconds) {
  slots_[slot].wait = WaitKind::Real;
  realHeap_.push_back({realTime_ + WaitSeconds(seconds), seq_++, slot, slots_[slot].generation, frame_});
  std::push_heap(realHeap_.begin(), realHeap_.end(), Later{});
}

void RoutineScheduler::WaitFrame(uint32_t slot) {
  slots_[slot].wait = WaitKind::Frame;
  frameList_.push_back({slot, slots_[slot].generation, frame_});
}

void RoutineScheduler::WaitUntil(uint32_t slot, std::function<bool()> pred, bool whileTrue) {
  slots_[slot].wait = whileTrue ? WaitKind::While : WaitKind::Until;
  slots_[slot].predicate = std::move(pred);
  untilList_.push_back({slot, slots_[slot].generation, frame_});
}

void RoutineScheduler::StepTimed(std::vector<Timed>& heap, double now, uint64_t frame) {
  // Waits begun in this very step wait for the next frame, so a routine resumes
  // at most once a frame whatever its wait.
  while (!heap.empty() && heap.front().at <= now && heap.front().frame < frame) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    Timed t = heap.back();
    heap.pop_back();
    if (slots_[t.slot].generation == t.generation && !slots_[t.slot].running) Resume(t.slot);
  }
}

void RoutineScheduler::StepTickets(std::vector<Ticket>& list, uint64_t frame, bool predicates) {
  scratch_.clear();
  scratch_.swap(list);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    Ticket t = scratch_[i];
    Slot& s = slots_[t.slot];
    if (s.generation != t.generation || s.running) continue;
    if (t.frame >= frame) {
      list.push_back(t);
      continue;
    }
    if (predicates) {
      bool hold;
      try {
        hold = s.wait == WaitKind::While ? s.predicate() : !s.predicate();
      } catch (const std::exception& e) {
        log::Error("routine condition failed: {}", e.what());
        StopSlot(t.slot);
        continue;
      }
      if (hold) {
        list.push_back(t);
        continue;
      }
      slots_[t.slot].predicate = nullptr;
    }
    Resume(t.slot);
  }
  scratch_.clear();
}

void RoutineScheduler::BeginFrame(double gameTime, double realTime, uint64_t frame) {
  gameTime_ = gameTime;
  realTime_ = realTime;
  frame_ = frame;
}

void RoutineScheduler::Step(double gameTime, double realTime, uint64_t frame) {
  BeginFrame(gameTime, realTime, frame);
  StepTickets(frameList_, frame, false);
  StepTimed(gameHeap_, gameTime, frame);
  StepTimed(realHeap_, realTime, frame);
  StepTickets(untilList_, frame, true);
}

}  // namespace horde
