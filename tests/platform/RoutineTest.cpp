// Timed routines: waits on both clocks, ordering, stopping, and routines ending
// with their objects.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace horde {
namespace {

// Adds nothing to Component; the tests only need something to start routines on.
class Host : public Component {};

// Each test gets a fresh fixture, so clocks and running routines never carry over. Members are
// initialised in declaration order, so engine must stay above host, whose initialiser uses it.
class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Host* host = engine.CreateObject("host")->AddComponent<Host>();
  std::vector<std::string> log;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
};

TEST_F(RoutineTest, StartedRoutineRunsAtOnceUpToItsFirstWait) {
  // The routine lambdas here take their state as parameters, not captures: a coroutine frame
  // copies its parameters but only refers to the closure. What is passed by reference must outlive
  // the routine.
  auto r = [](std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    co_await Wait{1.0f};
    out.push_back("after");
  };
  host->StartRoutine(r(log));
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  // 0.98 s stops short of the one-second wait; the next call brings the total to 1.03 s and passes
  // it.
  engine.Advance(0.98);
  EXPECT_EQ(log.size(), 1u);
  engine.Advance(0.05);
  EXPECT_EQ(log.size(), 2u);
}

// Fault guarded: interface routines must run while the game stands at time scale
// 0, and gameplay routines must not.
TEST_F(RoutineTest, RealTimeWaitsRunAtTimeScaleZeroGameWaitsStand) {
  int game = 0, real = 0;
  auto loop = [](int& n, bool realTime) -> Routine {
    while (true) {
      if (realTime) co_await WaitReal{0.5f};
      else co_await Wait{0.5f};
      ++n;
    }
  };
  host->StartRoutine(loop(game, false));
  host->StartRoutine(loop(real, true));
  engine.SetTimeScale(0);
  // Four waits of 0.5 s need 2.0 s plus up to a frame of overshoot each, and a fifth would need
  // 2.5 s, so 2.2 s gives exactly four.
  engine.Advance(2.2);  // each wait counts from the frame it began in
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 4);
  engine.SetTimeScale(0.1f);
  // 11 real seconds at scale 0.1 are 1.1 game seconds: enough for two game waits of 0.5 s, too
  // short for a third.
  engine.Advance(11.0);
  EXPECT_EQ(game, 2);
}

TEST_F(RoutineTest, ShortWaitsResumeAtMostOnceAFrame) {
  int steps = 0;
  auto loop = [](int& n) -> Routine {
    while (true) {
      ++n;
      // The wait is shorter than a frame of 1/60 s. The 60 frames last one second, in which 100
      // such waits would fit, so a scheduler that caught up within a frame would overshoot the
      // expected count.
      co_await Wait{0.01f};
    }
  };
  host->StartRoutine(loop(steps));
  Frames(60);
  EXPECT_EQ(steps, 61);  // the first run, then one per frame
}

// Weapons whose attack lasts as long as their cooldown depend on this order.
TEST_F(RoutineTest, SimultaneousWaitsResumeInTheOrderTheyBegan) {
  auto r = [](std::vector<std::string>& out, std::string id, float first) -> Routine {
    co_await Wait{first};
    out.push_back(id);
    co_await Wait{0.5f};
    out.push_back(id);
  };
  // The ids start out of alphabetical order, so sorting by name could not pass for start order.
  // The second round shows that the order also holds for waits begun while resuming.
  host->StartRoutine(r(log, "b", 0.5f));
  host->StartRoutine(r(log, "a", 0.5f));
  host->StartRoutine(r(log, "c", 0.5f));
  engine.Advance(1.1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "b", "a", "c"}));
}

// Waits of about a frame and longer ones are kept apart; where they end in the
// same frame they must still resume by end time, then in the order they began.
TEST_F(RoutineTest, ShortAndLongWaitsEndingInOneFrameResumeByEndThenStart) {
  struct Case {
    const char* what;
    double frame;           // seconds, exact in binary
    int longStarts;         // frames run before the long wait begins
    double longSeconds;
    int shortStarts;        // frames run after that before the short wait begins
    double shortSeconds;
    std::vector<std::string> order;
  };
  const double f = 1.0 / 64;
  // Counting in units of f from the start of a case, the long and short waits end at 4 and 4 in
  // the first case, at 5.5 and 5 in the second, and at 4.5 and 5 in the third. The last frame
  // reaches 4, 6 and 6, so both always end within it.
  const Case cases[] = {
      {"same end: the earlier start first", f, 1, 3 * f, 2, f, {"long", "short"}},
      {"the short one ends first", 2 * f, 1, 3.5 * f, 1, f, {"short", "long"}},
      {"the long one ends first", 2 * f, 1, 2.5 * f, 1, f, {"long", "short"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    Host* h = e.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> out;
    auto waiter = [](std::vector<std::string>& o, const char* id, float s) -> Routine {
      co_await Wait{s};
      o.push_back(id);
    };
    for (int i = 0; i < c.longStarts; ++i) e.Frame(c.frame);
    h->StartRoutine(waiter(out, "long", static_cast<float>(c.longSeconds)));
    for (int i = 0; i < c.shortStarts; ++i) e.Frame(c.frame);
    h->StartRoutine(waiter(out, "short", static_cast<float>(c.shortSeconds)));
    // Neither wait may have ended yet, or the next frame would not test their order against each
    // other.
    EXPECT_TRUE(out.empty());
    e.Frame(c.frame);
    EXPECT_EQ(out, c.order);
    e.Frame(c.frame);
    EXPECT_EQ(out.size(), 2u) << "each wait resumes once";
  }
}

// A short wait sitting out a stand-still (time scale 0) or stopped meanwhile must
// not resume, nor resume twice later.
TEST_F(RoutineTest, ShortWaitHeldAtTimeScaleZeroResumesOnceAfterwards) {
  int resumed = 0, stopped = 0;
  auto waiter = [](int& n) -> Routine {
    co_await Wait{0.01f};
    ++n;
  };
  Frames(1);
  host->StartRoutine(waiter(resumed));
  RoutineHandle gone = host->StartRoutine(waiter(stopped));
  engine.SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(resumed, 0);
  // Stopped while its wait is still held, so the wait must be dropped from wherever it is kept
  // before the clock moves again.
  host->StopRoutine(gone);
  engine.SetTimeScale(1);
  // The first of these frames already covers the 0.01 s wait; the other two would reveal a second
  // resume.
  Frames(3);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(stopped, 0);
}

// Stopping by name must reach only that component's routines of that name,
// however many routines other components run.
TEST_F(RoutineTest, StopByNameReachesOnlyItsOwnComponent) {
  Host* other = engine.CreateObject("other")->AddComponent<Host>();
  int mine = 0, theirs = 0, kept = 0;
  auto loop = [](int& n) -> Routine {
    while (true) {
      co_await NextFrame();
      ++n;
    }
  };
  for (int i = 0; i < 3; ++i) {
    host->StartRoutine(loop(mine), "Blink");
    other->StartRoutine(loop(theirs), "Blink");
  }
  host->StartRoutine(loop(kept), "Other");
  Frames(1);
  host->StopRoutine("Blink");
  EXPECT_FALSE(host->IsRunning("Blink"));
  EXPECT_TRUE(host->IsRunning("Other"));
  EXPECT_TRUE(other->IsRunning("Blink"));
  Frames(2);
  // Three routines ran for the one frame before the stop, giving 3. The other component's three
  // ran for all three frames, giving 9, and "Other" alone gives 3. Those last four are what is
  // still running.
  EXPECT_EQ(mine, 3);
  EXPECT_EQ(theirs, 9);
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(engine.routines().runningCount(), 4);
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
  int a = 0, b = 0, c = 0;
  auto loop = [](int& n) -> Routine {
    while (true) {
      co_await NextFrame();
      ++n;
    }
  };
  RoutineHandle ha = host->StartRoutine(loop(a));
  host->StartRoutine(loop(b), "MusicListener");
  host->StartRoutine(loop(c), "Other");
  Frames(2);
  host->StopRoutine(ha);
  host->StopRoutine("MusicListener");
  EXPECT_FALSE(host->IsRunning(ha));
  EXPECT_FALSE(host->IsRunning("MusicListener"));
  EXPECT_TRUE(host->IsRunning("Other"));
  Frames(2);
  host->StopAllRoutines();
  Frames(2);
  // The first two routines ran for two frames before they were stopped, the third for four. The
  // two frames after StopAllRoutines add nothing.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 4);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectGoesInactiveOrIsDestroyed) {
  int n = 0;
  auto loop = [](int& k) -> Routine {
    while (true) {
      co_await NextFrame();
      ++k;
    }
  };
  host->StartRoutine(loop(n));
  Frames(1);
  host->object().SetActive(false);
  // Switching the object back on must not revive the routine: n stays at 1 through the next three
  // frames.
  host->object().SetActive(true);
  Frames(3);
  EXPECT_EQ(n, 1);
  host->StartRoutine(loop(n));
  engine.Destroy(&host->object());
  Frames(3);
  EXPECT_EQ(n, 2) << "one more step in the frame of the destroy, none after";
  EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(RoutineTest, NamedRoutineStartsItsOwnSuccessor) {
  int round = 0;
  // The outer lambda is a plain factory that may capture, since it runs to its end at once. The
  // inner one is the coroutine and gets host and round as parameters, so its frame does not lean
  // on a closure that is gone after the call.
  host->DefineRoutine("SetupPlayers", [this, &round]() -> Routine {
    return [](Host* h, int& k) -> Routine {
      co_await Wait{0.1f};
      // The successor starts under the same name while this routine is still running, so the start
      // must not be refused or cut this one short. The counter ends the chain at 3, after about
      // 0.3 s.
      if (++k < 3) h->StartRoutine("SetupPlayers");
    }(host, round);
  });
  host->StartRoutine("SetupPlayers");
  engine.Advance(1.0);
  EXPECT_EQ(round, 3);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
  auto child = [](std::vector<std::string>& out) -> Routine {
    out.push_back("child");
    co_await Wait{0.2f};
    out.push_back("child done");
  };
  // Capturing child by reference is fine here because both lambdas live until the test ends, after
  // the routine has finished.
  auto parent = [&](std::vector<std::string>& out) -> Routine {
    co_await child(out);
    out.push_back("parent");
  };
  host->StartRoutine(parent(log));
  engine.Advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent"}));
}

TEST_F(RoutineTest, UntilAndInvokeRepeating) {
  bool flag = false;
  int ticks = 0;
  auto r = [](bool& f, std::vector<std::string>& out) -> Routine {
    co_await Until{[&f] { return f; }};
    out.push_back("flag");
  };
  host->StartRoutine(r(flag, log));
  // The first tick comes after 0.5 s and then one every 0.25 s, so one second holds those at 0.5
  // and 0.75 and perhaps one at 1.0. The check below therefore asks for at least two.
  host->InvokeRepeating("Tick", 0.5f, 0.25f, [&] { ++ticks; });
  engine.Advance(1.0);
  EXPECT_TRUE(log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(host->IsInvoking("Tick"));
  host->CancelInvoke("Tick");
  int before = ticks;
  engine.Advance(1.0);
  EXPECT_EQ(ticks, before);
  EXPECT_GE(before, 2);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndTheLoopGoesOn) {
  log::Capture cap;
  auto bad = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  int n = 0;
  auto good = [](int& k) -> Routine {
    while (true) {
      co_await NextFrame();
      ++k;
    }
  };
  // The throwing routine starts first, so a count of 3 for the other shows that it lost no step,
  // even in the frame of the throw.
  host->StartRoutine(bad());
  host->StartRoutine(good(n));
  Frames(3);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndAllItsSiblings) {
  int other = 0;
  auto loop = [](int& k) -> Routine {
    while (true) {
      co_await NextFrame();
      ++k;
    }
  };
  auto stopper = [](Host* h) -> Routine {
    co_await Wait{0.05f};
    // Stopping does not unwind the running code: the routine goes on to its next co_await,
    // suspends there and is not resumed.
    h->StopAllRoutines();
    co_await NextFrame();  // never reached
    ADD_FAILURE();
  };
  host->StartRoutine(loop(other));
  host->StartRoutine(stopper(host));
  Frames(10);
  // 0.05 s is three frames of 1/60 s, and rounding may push the stop into the fourth, so the count
  // is only bounded from above.
  EXPECT_LE(other, 4);
  EXPECT_EQ(engine.routines().runningCount(), 0);
}

}  // namespace
}  // namespace horde
