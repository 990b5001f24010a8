#include "platform/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

#include "platform/Component.h"
#include "platform/Log.h"

namespace horde {

// --- frame pool ----------------------------------------------------------------
// Coroutine frames come in few sizes; freed ones are kept by size class and handed
// out again, so a routine started every kill allocates nothing in steady play. An
// empty class is refilled with a block of as many frames as it has made so far
// (at least kFirstBlock), so a horde that keeps growing makes a block now and then
// instead of a frame at every new routine. The blocks are cut from large chunks,
// so a routine of a size first started late in a run (a turret's first shot, a
// hit number's first flash) finds its block without a trip to the heap. Chunks are
// never given back.
namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 128;  // frames up to 8 KiB are pooled
constexpr std::size_t kFirstBlock = 16;
constexpr std::size_t kChunk = std::size_t{1} << 20;
struct FreeFrame {
  FreeFrame* next;
};
// A chunk's head, one class wide so the frames after it keep their alignment; the
// chunks stay listed from here.
struct Chunk {
  Chunk* next;
};
static_assert(sizeof(Chunk) <= kClass);
FreeFrame* g_frames[kClasses] = {};
std::size_t g_made[kClasses] = {};
Chunk* g_chunks = nullptr;
char* g_chunkAt = nullptr;  // the unused rest of the newest chunk
std::size_t g_chunkLeft = 0;

// A block from the newest chunk, or from a new one when the rest is too small (a
// block larger than a chunk gets a chunk of its own).
char* TakeBlock(std::size_t bytes) {
  if (bytes > g_chunkLeft) {
    const std::size_t size = bytes > kChunk ? bytes : kChunk;
    auto* chunk = static_cast<Chunk*>(::operator new(kClass + size));
    chunk->next = g_chunks;
    g_chunks = chunk;
    g_chunkAt = reinterpret_cast<char*>(chunk) + kClass;
    g_chunkLeft = size;
  }
  char* block = g_chunkAt;
  g_chunkAt += bytes;
  g_chunkLeft -= bytes;
  return block;
}

void Refill(std::size_t cls) {
  const std::size_t count = g_made[cls] > kFirstBlock ? g_made[cls] : kFirstBlock;
  char* frames = TakeBlock(count * cls * kClass);
  for (std::size_t i = count; i-- > 0;) {
    auto* f = reinterpret_cast<FreeFrame*>(frames + i * cls * kClass);
    f->next = g_frames[cls];
    g_frames[cls] = f;
  }
  g_made[cls] += count;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls >= kClasses) return ::operator new(size);
  if (!g_frames[cls]) Refill(cls);
  FreeFrame* f = g_frames[cls];
  g_frames[cls] = f->next;
  return f;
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

void WaitReal::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitRealTime(h.promise().slot, seconds);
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
struct Earlier {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  }
};
// Shared by every scheduler, so a handle of one engine never names a routine of another.
uint32_t g_nextGeneration = 1;
// Whether generation a was handed out before b (the counter wraps, skipping 0).
bool HandedOutBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
constexpr size_t kReserve = 1024;
// The lists of waits for the next frame or a condition trade places with the
// scratch list each step, so all three get the room of the largest: a late run's
// full horde waits a frame in about a thousand routines at once.
constexpr size_t kTicketReserve = 2048;
// The game clock's timed waits: a late run's horde and its pile of placed objects
// (each with its looks and re-sorting) wait on it in some four thousand routines.
constexpr size_t kGameWaitReserve = 4096;
}  // namespace

// Every resume of every routine comes through here: kept inline for the steps.
inline void RoutineScheduler::Resume(uint32_t slot) {
  Slot* s = &slots_[slot];
  const uint32_t gen = s->generation;
  s->wait = WaitKind::None;
  s->running = true;
  s->handle.resume();
  s = &slots_[slot];  // the routine may have started others and moved the slots
  if (s->generation != gen) return;
  s->running = false;
  if (!s->stopRequested && !s->handle.done()) return;
  Finished(slot);
}

RoutineScheduler::RoutineScheduler() {
  slots_.reserve(kReserve);
  free_.reserve(kReserve);
  for (auto [q, room] : {std::pair{&game_, kGameWaitReserve}, std::pair{&real_, kReserve}}) {
    q->heap.reserve(room);
    q->soon.reserve(room);
    q->due.reserve(room);
  }
  frameList_.reserve(kTicketReserve);
  untilList_.reserve(kTicketReserve);
  scratch_.reserve(kTicketReserve);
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
    // Every slot may be free at once: the free list grows with the slots, not later
    // in a steady frame when the most routines end together.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = owner;
  s.name.Assign(name);
  s.generation = g_nextGeneration++;
  if (g_nextGeneration == 0) g_nextGeneration = 1;
  s.parent = s.child = 0;
  s.ownerPrev = s.ownerNext = 0;
  s.wait = WaitKind::None;
  s.running = s.stopRequested = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  if (owner) {
    ++owner->routineCount_;
    s.ownerNext = owner->routineHead_;
    if (owner->routineHead_) slots_[owner->routineHead_ - 1].ownerPrev = slot + 1;
    owner->routineHead_ = slot + 1;
  }
  ++live_;
  return slot;
}

void RoutineScheduler::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.generation) return;
  Routine::Handle h = s.handle;
  if (Component* owner = s.owner) {
    --owner->routineCount_;
    if (s.ownerPrev) slots_[s.ownerPrev - 1].ownerNext = s.ownerNext;
    else owner->routineHead_ = s.ownerNext;
    if (s.ownerNext) slots_[s.ownerNext - 1].ownerPrev = s.ownerPrev;
  }
  s.handle = nullptr;
  s.owner = nullptr;
  s.ownerPrev = s.ownerNext = 0;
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
  childName_.Assign(slots_[parent].name.view());  // Allocate may move the slots
  uint32_t slot = Allocate(owner, child, childName_.view());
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

void RoutineScheduler::Finished(uint32_t slot) {
  Slot& s = slots_[slot];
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

void RoutineScheduler::StopOwned(const Component* owner, const std::string_view* name) {
  // Stopping runs destructors of the routines' locals, which may stop or start
  // routines of the same owner: the walk goes on from the next entry while that
  // one still stands, else from the head again. Routines started meanwhile are
  // spared, so the walk ends.
  const uint32_t startedBefore = g_nextGeneration;
  uint32_t at = owner->routineHead_;
  while (at) {
    const Slot& s = slots_[at - 1];
    const uint32_t next = s.ownerNext;
    const uint32_t nextGeneration = next ? slots_[next - 1].generation : 0;
    const bool match = !s.parent && !s.stopRequested && HandedOutBefore(s.generation, startedBefore) &&
                       (!name || s.name == *name);
    if (!match) {
      at = next;
      continue;
    }
    StopSlot(at - 1);
    at = next && slots_[next - 1].generation == nextGeneration ? next : owner->routineHead_;
  }
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name) {
  if (owner) StopOwned(owner, &name);
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner) StopOwned(owner, nullptr);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h.generation && h.slot < slots_.size() && slots_[h.slot].generation == h.generation &&
         !slots_[h.slot].stopRequested;
}

bool RoutineScheduler::IsRunningNamed(const Component* owner, std::string_view name) const {
  if (!owner) return false;
  for (uint32_t at = owner->routineHead_; at; at = slots_[at - 1].ownerNext) {
    const Slot& s = slots_[at - 1];
    if (!s.stopRequested && s.name == name) return true;
  }
  return false;
}

namespace {
// Negative and NaN waits are none: a NaN time would break the heap's order and
// hold every wait behind it (WaitGame does the same inline).
float WaitSeconds(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

void RoutineScheduler::TimedQueue::AddLong(const Timed& t) {
  heap.push_back(t);
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::WaitRealTime(uint32_t slot, float seconds) {
  slots_[slot].wait = WaitKind::Real;
  seconds = WaitSeconds(seconds);
  real_.Add({realTime_ + seconds, seq_++, slot, slots_[slot].generation, frame_}, seconds);
}

void RoutineScheduler::WaitUntil(uint32_t slot, std::function<bool()> pred, bool whileTrue) {
  slots_[slot].wait = whileTrue ? WaitKind::While : WaitKind::Until;
  slots_[slot].predicate = std::move(pred);
  untilList_.push_back({slot, slots_[slot].generation, frame_});
}

void RoutineScheduler::StepTimed(TimedQueue& q, double now, uint64_t frame) {
  // Waits begun in this very step wait for the next frame, so a routine resumes
  // at most once a frame whatever its wait.
  auto ended = [&](const Timed& t) { return t.at <= now && t.frame < frame; };
  q.due.clear();
  size_t kept = 0;
  for (const Timed& t : q.soon) {
    if (slots_[t.slot].generation != t.generation) continue;  // stopped: dropped here
    if (ended(t)) q.due.push_back(t);
    else q.soon[kept++] = t;
  }
  q.soon.resize(kept);
  // The list is in the order the waits began; most of them began in the same
  // frame with the same length, so it is usually sorted already.
  if (!std::is_sorted(q.due.begin(), q.due.end(), Earlier{})) std::sort(q.due.begin(), q.due.end(), Earlier{});
  size_t next = 0;
  while (true) {
    const bool fromHeap = !q.heap.empty() && ended(q.heap.front());
    const bool fromList = next < q.due.size();
    if (!fromHeap && !fromList) break;
    Timed t;
    if (fromList && (!fromHeap || Earlier{}(q.due[next], q.heap.front()))) {
      t = q.due[next++];
    } else {
      std::pop_heap(q.heap.begin(), q.heap.end(), Later{});
      t = q.heap.back();
      q.heap.pop_back();
    }
    if (slots_[t.slot].generation == t.generation && !slots_[t.slot].running) Resume(t.slot);
  }
  q.due.clear();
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
  if (frame != frame_) {
    game_.frameSeconds = gameTime - gameTime_;
    real_.frameSeconds = realTime - realTime_;
  }
  gameTime_ = gameTime;
  realTime_ = realTime;
  frame_ = frame;
}

void RoutineScheduler::Step(double gameTime, double realTime, uint64_t frame) {
  BeginFrame(gameTime, realTime, frame);
  StepTickets(frameList_, frame, false);
  StepTimed(game_, gameTime, frame);
  StepTimed(real_, realTime, frame);
  StepTickets(untilList_, frame, true);
}

}  // namespace horde
