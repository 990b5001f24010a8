// Timed routines: C++20 coroutines owned by a component. A routine runs at once up
// to its first wait, then resumes from the engine's frame, at most once a frame:
//
//   Routine Blink() {
//     while (true) { co_await Wait(4.0f); ... co_await NextFrame(); }
//   }
//   StartRoutine(Blink(), "Blink");
//
// Waits on game time stand still at time scale 0; WaitReal runs through pauses.
// Routines whose waits end at the same moment resume in the order in which they
// began waiting. All of a component's routines end when its object goes inactive
// or is destroyed. A routine that throws is logged and ended; the loop goes on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace horde {

class Component;
class RoutineScheduler;

// The coroutine type of every routine. Made by calling a routine function; does
// nothing until started (Component::StartRoutine) or awaited by another routine.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Finished frames go back to a free list, so steady play allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // Awaiting a routine runs it as a child: the parent resumes once it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return {Release()}; }

  Handle Release() { Handle h = h_; h_ = nullptr; return h; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Names one started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

// --- awaitables ---------------------------------------------------------------
// Seconds of game time (scaled, stops at time scale 0).
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Seconds of real time (runs while the game stands).
struct WaitReal {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// The next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Checked once a frame (from the next frame on) until it returns true.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
// Checked once a frame while it returns true.
struct While {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// The engine's list of running routines and their waits.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts r for owner and runs it up to its first wait. A routine that ends
  // before waiting returns a handle that already reads as not running.
  RoutineHandle Start(Component* owner, Routine r, std::string_view name);
  // Ends the routine (and the child it awaits) at once; a stale handle is ignored.
  void Stop(RoutineHandle h);
  void StopNamed(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle h) const;
  bool IsRunningNamed(const Component* owner, std::string_view name) const;
  int runningCount() const { return live_; }

  // The frame's clocks, set before any game code of the frame runs, so waits
  // begun in frame calls count from this frame's time.
  void BeginFrame(double gameTime, double realTime, uint64_t frame);
  // One routine step of the frame: resumes every wait that has ended.
  void Step(double gameTime, double realTime, uint64_t frame);

  // Used by the awaitables on the routine that is suspending.
  void WaitGame(uint32_t slot, float seconds);
  void WaitRealTime(uint32_t slot, float seconds);
  void WaitFrame(uint32_t slot);
  void WaitUntil(uint32_t slot, std::function<bool()> pred, bool whileTrue);
  bool StartChild(uint32_t parent, Routine::Handle child);

 private:
  enum class WaitKind : uint8_t { None, Game, Real, Frame, Until, While, Child };
  // A routine's name, kept in the slot itself up to kInline characters, so that new
  // slots of a growing horde allocate nothing for their names.
  class SlotName {
   public:
    static constexpr size_t kInline = 40;
    void Assign(std::string_view n) {
      size_ = n.size();
      if (size_ <= kInline) n.copy(inline_, size_);
      else long_.assign(n.data(), n.size());
    }
    std::string_view view() const { return size_ <= kInline ? std::string_view(inline_, size_) : long_; }
    bool operator==(std::string_view n) const { return view() == n; }

   private:
    char inline_[kInline];
    size_t size_ = 0;
    std::string long_;
  };
  // What every resume reads comes first, in one cache line.
  struct Slot {
    Routine::Handle handle;
    uint32_t generation = 0;  // 0: free
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool stopRequested = false;
    uint32_t parent = 0;      // slot + 1 of the awaiting parent, 0 for none
    uint32_t child = 0;       // slot + 1 of the awaited child
    Component* owner = nullptr;
    uint32_t ownerPrev = 0;   // slot + 1 of the neighbours in the owner's list
    uint32_t ownerNext = 0;
    SlotName name;
    std::function<bool()> predicate;
  };
  struct Timed {
    double at;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
    uint64_t frame;
  };
  // The timed waits of one clock. Waits of up to a frame sit in a plain list that
  // is walked every frame (most of them end at the next one); longer ones in a
  // heap. Each step resumes the ended waits of both in one order: end time, then
  // the order they began.
  struct TimedQueue {
    std::vector<Timed> heap;
    std::vector<Timed> soon;
    std::vector<Timed> due;    // scratch: the soon list's ended waits of this step
    double frameSeconds = 0;   // the last frame's length on this clock
    void Add(const Timed& t, float seconds);
    void AddLong(const Timed& t);
  };
  struct Ticket {
    uint32_t slot;
    uint32_t generation;
    uint64_t frame;
  };
  uint32_t Allocate(Component* owner, Routine::Handle h, std::string_view name);
  void Resume(uint32_t slot);
  void Finished(uint32_t slot);  // a resume returned with the routine done or stopped
  void Free(uint32_t slot);
  void StopSlot(uint32_t slot);
  // Stops the owner's top-level routines (of that name, when given) that were
  // running when the call began.
  void StopOwned(const Component* owner, const std::string_view* name);
  void StepTimed(TimedQueue& queue, double now, uint64_t frame);
  void StepTickets(std::vector<Ticket>& list, uint64_t frame, bool predicates);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TimedQueue game_, real_;
  std::vector<Ticket> frameList_, untilList_, scratch_;
  SlotName childName_;  // scratch: a child's name while its slot is made
  uint64_t seq_ = 0;
  uint64_t frame_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  int live_ = 0;
};

// The two waits of nearly every routine step, inline.
inline void RoutineScheduler::TimedQueue::Add(const Timed& t, float seconds) {
  if (seconds <= frameSeconds) soon.push_back(t);
  else AddLong(t);
}
inline void RoutineScheduler::WaitGame(uint32_t slot, float seconds) {
  Slot& s = slots_[slot];
  s.wait = WaitKind::Game;
  seconds = seconds > 0.0f ? seconds : 0.0f;  // negative and NaN waits are none
  game_.Add({gameTime_ + seconds, seq_++, slot, s.generation, frame_}, seconds);
}
inline void RoutineScheduler::WaitFrame(uint32_t slot) {
  Slot& s = slots_[slot];
  s.wait = WaitKind::Frame;
  frameList_.push_back({slot, s.generation, frame_});
}
inline void Wait::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitGame(h.promise().slot, seconds); }
inline void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitFrame(h.promise().slot);
}

}  // namespace horde
