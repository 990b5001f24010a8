// Edges of the engine layer that a game trips over: deferred destroys, scene loads,
// per-frame call order and routine waits.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace horde {
namespace {

std::vector<std::string> g_events;

class Marker : public Component {
 public:
  explicit Marker(std::string i) : id(std::move(i)) {}
  std::string id;
  void Created() override { g_events.push_back(id + ":created"); }
  void Destroyed() override { g_events.push_back(id + ":destroyed"); }
};

int Count(const std::string& e) {
  int n = 0;
  for (const auto& x : g_events) n += x == e;
  return n;
}

class ReviewTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Engine engine;
};

// A child whose parent was destroyed already reads as destroyed; moving it out of
// the subtree before the frame ends must not leave it alive for good, unable to be
// destroyed again.
TEST_F(ReviewTest, ChildMovedOutOfADestroyedSubtreeIsStillDestroyed) {
  Object* parent = engine.CreateObject("parent");
  Object* child = engine.CreateObject("child", parent);
  Handle<Object> hc(child);
  engine.Destroy(parent);
  ASSERT_TRUE(child->destroyed());
  child->SetParent(nullptr);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(hc) << "flagged destroyed but kept alive";
  EXPECT_EQ(engine.objectCount(), 0u);
}

// An object asked to be destroyed and then taken down by a scene load leaves its
// address in the destroy queue; a new scene object built at that address must not
// be destroyed in its place.
TEST_F(ReviewTest, PendingDestroyAcrossASceneLoadSparesTheNewScene) {
  class KillsOther : public Component {
   public:
    void Destroyed() override {
      if (Object* o = engine().FindRoot("victim")) engine().Destroy(o);
    }
  };
  engine.RegisterScene("old", [](Engine& e) {
    e.CreateObject("killer")->AddComponent<KillsOther>();
    e.CreateObject("victim");
  });
  engine.RegisterScene("new", [](Engine& e) {
    for (int i = 0; i < 64; ++i) e.CreateObject("fresh");
  });
  engine.LoadScene("old");
  engine.Frame(1.0 / 60);
  engine.LoadScene("new");
  engine.Frame(1.0 / 60);  // the load: old roots go, the victim's destroy stays queued
  ASSERT_EQ(engine.objectCount(), 64u);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.objectCount(), 64u);
}

// An object put under a dying parent from its destroy step (an effect parented
// to what died) goes with it, not left naming a freed parent.
TEST_F(ReviewTest, ChildAddedDuringItsParentsDestroyStepGoesWithIt) {
  class LeavesEffect : public Component {
   public:
    void Destroyed() override { engine().CreateObject("effect", &object()); }
  };
  Object* o = engine.CreateObject("dying");
  o->AddComponent<LeavesEffect>();
  engine.Destroy(o);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.objectCount(), 0u);
  EXPECT_TRUE(engine.roots().empty());
}

// A start-up scene whose manager loads the next scene from its creation step:
// the load must wait, not free the scene's objects while their creation steps
// are still being run.
TEST_F(ReviewTest, SceneLoadFromACreationStepBeforeTheFirstFrameWaits) {
  class Boot : public Component {
   public:
    void Created() override { engine().LoadScene("menu"); }
  };
  engine.RegisterScene("boot", [](Engine& e) {
    e.CreateObject("boot")->AddComponent<Boot>();
    e.CreateObject("logo")->AddComponent<Marker>("logo");
  });
  engine.RegisterScene("menu", [](Engine& e) { e.CreateObject("menu")->AddComponent<Marker>("menu"); });
  engine.LoadScene("boot");
  EXPECT_EQ(engine.sceneName(), "boot");
  EXPECT_EQ(Count("logo:created"), 1);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.sceneName(), "menu");
  EXPECT_EQ(Count("logo:destroyed"), 1);
  EXPECT_EQ(Count("menu:created"), 1);
  EXPECT_NE(engine.FindRoot("menu"), nullptr);
  EXPECT_EQ(engine.FindRoot("logo"), nullptr);
}

// Per-frame calls: a component made during the walk gets its start first (next
// frame), and one that switches itself off and on again is called once a frame,
// not again and again.
class Order : public Component {
 public:
  Order() { SetCalls(calls::kFrame | calls::kAfterFrame); }
  void Started() override { g_events.push_back("started"); }
  void FrameUpdate() override { g_events.push_back("frame"); }
  void AfterFrame() override { g_events.push_back("after"); }
};

TEST_F(ReviewTest, ComponentsMadeDuringTheFrameStartBeforeTheirFirstCall) {
  class Spawner : public Component {
   public:
    Spawner() { SetCalls(calls::kFrame); }
    bool done = false;
    void FrameUpdate() override {
      if (done) return;
      done = true;
      engine().CreateObject("spawned")->AddComponent<Order>();
    }
  };
  engine.CreateObject("spawner")->AddComponent<Spawner>();
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ(g_events.front(), "started");
}

TEST_F(ReviewTest, ComponentRelistedDuringItsCallIsCalledOnceAFrame) {
  class Toggler : public Component {
   public:
    Toggler() { SetCalls(calls::kFrame); }
    int calls = 0;
    void FrameUpdate() override {
      if (++calls >= 5) return;  // bounded, so a fault shows as a count, not a hang
      SetEnabled(false);
      SetEnabled(true);
    }
  };
  auto* t = engine.CreateObject("t")->AddComponent<Toggler>();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(t->calls, 1);
}

// A wait of NaN seconds (0/0 from game data) must not stall every other game-time
// wait behind it.
TEST_F(ReviewTest, NanWaitDoesNotStallOtherRoutines) {
  class Host : public Component {};
  auto* host = engine.CreateObject("host")->AddComponent<Host>();
  int resumed = 0;
  auto waiter = [](float s, int& out) -> Routine {
    co_await Wait{s};
    ++out;
  };
  auto realWaiter = [](float s, int& out) -> Routine {
    co_await WaitReal{s};
    ++out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  host->StartRoutine(waiter(nan, resumed));
  host->StartRoutine(waiter(0.1f, resumed));
  host->StartRoutine(realWaiter(nan, resumed));
  host->StartRoutine(realWaiter(0.1f, resumed));
  engine.Advance(0.5);
  EXPECT_EQ(resumed, 4);
}

// A routine stopped by the child it awaits, during that child's first run (here
// by its object going inactive), ends there and does not run on.
TEST_F(ReviewTest, ParentStoppedByItsChildsFirstRunDoesNotRunOn) {
  class Host : public Component {};
  Object* o = engine.CreateObject("host");
  auto* host = o->AddComponent<Host>();
  bool ranOn = false;
  auto child = [](Object* obj) -> Routine {
    obj->SetActive(false);
    co_return;
  };
  auto parent = [child](Object* obj, bool& flag) -> Routine {
    co_await child(obj);
    flag = true;
  };
  host->StartRoutine(parent(o, ranOn));
  EXPECT_FALSE(ranOn);
  EXPECT_EQ(engine.routines().runningCount(), 0);
}

}  // namespace
}  // namespace horde
