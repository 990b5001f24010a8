// Scene objects, components and their lifecycle on the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace horde {
namespace {

// Drives an Engine through its public calls and checks what objects, components and handles report
// back. Recorder components write "id:step" entries into this shared log, so tests can compare the
// order of lifecycle calls across several objects, while Ticker counts the calls that repeat as
// time runs. Each test gets its own Engine from the fixture, which also empties the log. Much of
// the engine's work is deferred, so tests run Frame or Advance before they check starts,
// destruction or a scene change.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  // An id assigned after AddComponent can come too late for the creation entry when the object is
  // already active; passing it here puts it in place first, as the child flag test needs for
  // "c:created".
  explicit Recorder(std::string i = "") : id(std::move(i)) {}
  std::string id;
  Object* lookup = nullptr;  // found during creation
  std::string lookupTag;
  void Created() override {
    g_calls.push_back(id + ":created");
    // With no tag set the search is skipped and lookup stays null, so a non-null lookup means that
    // the search ran and found something.
    if (!lookupTag.empty()) lookup = engine().FindWithTag(lookupTag);
  }
  void Enabled() override { g_calls.push_back(id + ":enabled"); }
  void Started() override { g_calls.push_back(id + ":started"); }
  void Disabled() override { g_calls.push_back(id + ":disabled"); }
  void Destroyed() override { g_calls.push_back(id + ":destroyed"); }
};

class Ticker : public Component {
 public:
  int frames = 0, steps = 0, after = 0;
  // The mask has one bit for each of the three overrides below; keep the two in step when adding a
  // counter.
  Ticker() { SetCalls(calls::kFrame | calls::kPhysicsStep | calls::kAfterFrame); }
  void FrameUpdate() override { ++frames; }
  void PhysicsStep() override { ++steps; }
  void AfterFrame() override { ++after; }
};

class EngineTest : public ::testing::Test {
 protected:
  // The log is global and outlives the fixture, so entries of an earlier test, even those made
  // while its engine was torn down, must go before exact comparisons are made.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
  // Gives the position of the first matching entry, or -1 if the call was never logged. Since -1
  // is less than any real position, check that the entries exist before relying on a less-than
  // comparison.
  int Index(const std::string& call) {
    for (size_t i = 0; i < g_calls.size(); ++i)
      if (g_calls[i] == call) return static_cast<int>(i);
    return -1;
  }
};

// Fault guarded: a component that looks up another in its creation step must find
// it, whatever the order the scene made them in, and no start may run before all
// creation steps of the scene.
TEST_F(EngineTest, SceneCreationStepsAllPrecedeStartSteps) {
  engine.RegisterScene("s", [](Engine& e) {
    Object* a = e.CreateObject("a");
    auto* ra = a->AddComponent<Recorder>();
    ra->id = "a";
    // The tagged object does not exist yet at this point, so the search in Created can succeed
    // only if creation steps wait until the whole builder has run. The ids set after AddComponent
    // rely on the same delay.
    ra->lookupTag = "manager";
    Object* m = e.CreateObject("m");
    m->SetTag("manager");
    m->AddComponent<Recorder>()->id = "m";
  });
  engine.LoadScene("s");
  engine.Frame(1.0 / 60);
  // Two recorders with three steps each give six entries. Stopping here keeps a missing entry,
  // read as -1, from slipping through the order checks.
  ASSERT_EQ(g_calls.size(), 6u);
  // Compares the last entry of one step with the first of the next, so the steps may not
  // interleave between objects. With creations at 0 and 1 and enables at 2 and 3, this checks 1 <
  // 2.
  EXPECT_LT(std::max(Index("a:created"), Index("m:created")), std::min(Index("a:enabled"), Index("m:enabled")));
  EXPECT_LT(std::max(Index("a:enabled"), Index("m:enabled")), std::min(Index("a:started"), Index("m:started")));
  EXPECT_NE(engine.FindRoot("a")->GetComponent<Recorder>()->lookup, nullptr);
}

TEST_F(EngineTest, ActivationCyclesCallEnableAndDisableButCreateOnce) {
  Object* o = engine.CreateObject("o");
  o->SetActive(false);
  // The object is inactive, so creation waits and the id is set in time to appear in "r:created".
  o->AddComponent<Recorder>()->id = "r";
  EXPECT_TRUE(g_calls.empty()) << "no creation while inactive";
  o->SetActive(true);
  engine.Frame(0.016);
  o->SetActive(false);
  o->SetActive(true);
  engine.Frame(0.016);
  // The second activation adds only "disabled" and "enabled": creation and start happen once, even
  // though another frame ran afterwards.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:created", "r:enabled", "r:started", "r:disabled",
                                               "r:enabled"}));
}

TEST_F(EngineTest, ChildActiveFlagIsKeptApartFromHierarchy) {
  Object* parent = engine.CreateObject("p");
  Object* child = engine.CreateObject("c", parent);
  child->AddComponent<Recorder>("c");
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child is already inactive through its parent, so clearing its own flag logs nothing. Nor
  // does switching the parent back on, because the child's own flag is now off; only setting that
  // flag again brings the last "enabled".
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:created", "c:enabled", "c:disabled", "c:enabled"}));
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
  Object* parent = engine.CreateObject("p");
  parent->SetPosition({100, 50});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalRotation(Quat::Euler(0, 0, 90));
  Object* child = engine.CreateObject("c", parent);
  // The parent's scale turns (10, 0) into (20, 0), its quarter turn makes that (0, 20), and its
  // position moves it to (100, 70).
  child->SetLocalPosition({10, 0});
  Vec3 p = child->position();
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 70, 1e-3);
  // Setting a world position has to undo the parent's transform: (0, 0) less (100, 50) is (-100,
  // -50), turned back (-50, 100), halved (-25, 50) as the local position.
  child->SetPosition({0, 0});
  EXPECT_NEAR(child->position().x, 0, 1e-3);
  EXPECT_NEAR(child->position().y, 0, 1e-3);
  // A half turn about the vertical axis mirrors x, as a facing flip does.
  Object* body = engine.CreateObject("body");
  body->SetLocalRotation(Quat::Euler(0, 180, 0));
  Object* hand = engine.CreateObject("hand", body);
  hand->SetLocalPosition({30, 5});
  EXPECT_NEAR(hand->position().x, -30, 1e-3);
  EXPECT_NEAR(hand->position().y, 5, 1e-3);
  // Re-parenting keeps the world pose.
  hand->SetParent(nullptr);
  EXPECT_NEAR(hand->position().x, -30, 1e-3);
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndAreAddressedByIndex) {
  Object* panel = engine.CreateObject("panel");
  for (const char* n : {"title", "icon", "price"}) engine.CreateObject(n, panel);
  EXPECT_EQ(panel->GetChild(1)->name, "icon");
  // Valid indices run from 0 to 2 here; one past the end and a negative index both give null.
  EXPECT_EQ(panel->GetChild(3), nullptr);
  EXPECT_EQ(panel->GetChild(-1), nullptr);
  // Moving the last child to the front shifts the others back: price, title, icon.
  panel->GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(panel->GetChild(0)->name, "price");
  panel->GetChild(0)->SetParent(nullptr);
  EXPECT_EQ(panel->childCount(), 2);
}

TEST_F(EngineTest, ComponentLookupsOnSelfChildrenParentAndByTypeName) {
  Object* root = engine.CreateObject("root");
  Object* child = engine.CreateObject("child", root);
  Object* grandchild = engine.CreateObject("gc", child);
  auto* t = grandchild->AddComponent<Ticker>();
  EXPECT_EQ(root->GetComponentInChildren<Ticker>(), t);
  // The grandchild's own flag stays on, but it is now inactive through its parent, and the plain
  // search passes over it. The argument true includes inactive objects.
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Ticker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Ticker>(true), t);
  root->AddComponent<Recorder>();
  EXPECT_NE(grandchild->GetComponentInParent<Recorder>(), nullptr);
  // The lookup takes the bare class name, without its namespace.
  EXPECT_EQ(root->GetComponentByTypeName("Recorder"), root->GetComponent<Recorder>());
  EXPECT_EQ(root->GetComponentByTypeName("Nope"), nullptr);
}

TEST_F(EngineTest, DestroyIsDeferredAndHandlesReadAsNone) {
  Object* o = engine.CreateObject("o");
  Object* child = engine.CreateObject("c", o);
  auto* r = child->AddComponent<Recorder>();
  r->id = "r";
  Handle<Object> ho(o);
  Handle<Recorder> hr(r);
  engine.Destroy(o);
  // A second request for the same object must do no harm; the log check below also covers this.
  engine.Destroy(o);
  EXPECT_TRUE(ho) << "still there until the frame ends";
  engine.Frame(0.016);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.get(), nullptr);
  // Index finds the first match, so equality with the last position shows both that nothing was
  // logged afterwards and that the repeated Destroy logged the step only once.
  EXPECT_EQ(Index("r:destroyed"), static_cast<int>(g_calls.size()) - 1);
  // A new object may reuse the slot; the old handle must still read as none.
  Object* fresh = engine.CreateObject("fresh");
  EXPECT_FALSE(ho);
  EXPECT_TRUE(Handle<Object>(fresh));
}

TEST_F(EngineTest, TemplatesBuildWholeTreeBeforeCreation) {
  Template t{"zombie", [](Object& root) {
    auto* r = root.AddComponent<Recorder>();
    r->id = "root";
    r->lookupTag = "";
    Object* body = root.engine().CreateObject("body", &root);
    body->AddComponent<Recorder>()->id = "body";
  }};
  Object* a = engine.Instantiate(t, Vec3{5, 6});
  Object* b = engine.Instantiate(t);
  EXPECT_EQ(a->position().x, 5);
  EXPECT_EQ(a->GetChild(0)->name, "body");
  EXPECT_NE(a, b);
  // A template keeps the same order as a scene: every creation step of the tree comes before the
  // first enable. The ids were set after AddComponent, so creation must have waited for the
  // builder to finish.
  EXPECT_EQ(g_calls[0], "root:created");
  EXPECT_EQ(g_calls[1], "body:created");
  EXPECT_EQ(g_calls[2], "root:enabled");
}

TEST_F(EngineTest, FindWithTagSkipsInactiveObjects) {
  Object* a = engine.CreateObject("a");
  a->SetTag("enemy");
  Object* b = engine.CreateObject("b");
  b->SetTag("enemy");
  a->SetActive(false);
  EXPECT_EQ(engine.FindWithTag("enemy"), b);
  b->SetTag("Untagged");
  // Object a still carries the tag but is inactive, so nothing is found.
  EXPECT_EQ(engine.FindWithTag("enemy"), nullptr);
}

// A list gathered from FindAllWithTag is kept while TagChanges stays the same: every
// change that could alter it, or the places of its objects, must move the count,
// and changes to other tags must not.
TEST_F(EngineTest, TagChangesCountEveryChangeOfTheTaggedObjects) {
  struct Case {
    const char* what;
    // Plain function pointers, so the lambdas in the table cannot capture and get their objects as
    // arguments.
    void (*change)(Object& tagged, Object& parent, Object& other);
    bool counts;
  };
  const Case cases[] = {
      {"switched off", [](Object& t, Object&, Object&) { t.SetActive(false); }, true},
      {"parent switched off", [](Object&, Object& p, Object&) { p.SetActive(false); }, true},
      {"moved", [](Object& t, Object&, Object&) { t.SetPosition({3, 4, 0}); }, true},
      {"parent moved", [](Object&, Object& p, Object&) { p.SetPosition({3, 4, 0}); }, true},
      {"scaled", [](Object& t, Object&, Object&) { t.SetLocalScale({2, 2, 1}); }, true},
      {"moved by its body", [](Object& t, Object&, Object&) { t.SetPositionFromPhysics({5, 6}); }, true},
      {"tag dropped", [](Object& t, Object&, Object&) { t.SetTag("Untagged"); }, true},
      {"another takes the tag", [](Object&, Object&, Object& o) { o.SetTag("barrier"); }, true},
      {"another object moved", [](Object&, Object&, Object& o) { o.SetPosition({1, 1, 0}); }, false},
      {"another tag's object switched off", [](Object&, Object&, Object& o) {
         o.SetTag("enemy");
         o.SetActive(false);
       }, false},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps one change from affecting the next.
    Engine e;
    Object* parent = e.CreateObject("parent");
    Object* tagged = e.CreateObject("tagged", parent);
    tagged->SetTag("barrier");
    Object* other = e.CreateObject("other");
    // Read after the setup, because giving an object the tag moves the count too.
    const uint64_t before = e.TagChanges("barrier");
    c.change(*tagged, *parent, *other);
    EXPECT_EQ(e.TagChanges("barrier") != before, c.counts) << c.what;
  }
  Engine e;
  Object* gone = e.CreateObject("gone");
  gone->SetTag("barrier");
  const uint64_t before = e.TagChanges("barrier");
  e.Destroy(gone);
  // Destruction is deferred, so the count is compared only after a frame has carried it out.
  e.Frame(0.016);
  EXPECT_NE(e.TagChanges("barrier"), before) << "destroyed";
  EXPECT_EQ(e.TagChanges("no such tag"), 0u);
}

TEST_F(EngineTest, SceneLoadKeepsMarkedObjectsAndALateDuplicateRemovesItself) {
  class Once : public Component {
   public:
    void Created() override {
      std::vector<Object*> all;
      // The list includes the object itself, so a size of 1 means it is the only copy.
      engine().FindAllWithTag("once", all);
      if (all.size() > 1) engine().Destroy(&object());  // a second copy removes itself
      else object().keepOnSceneLoad = true;
    }
  };
  auto build = [](Engine& e) {
    Object* o = e.CreateObject("localization");
    o->SetTag("once");
    o->AddComponent<Once>();
    e.CreateObject("scenery");
  };
  engine.RegisterScene("first", build);
  engine.RegisterScene("second", build);
  engine.LoadScene("first");
  engine.Frame(0.016);
  // A handle rather than a raw pointer: had the object been destroyed, get() would give null and
  // the comparison below would fail cleanly.
  Handle<Object> kept(engine.FindWithTag("once"));
  engine.LoadScene("second");
  EXPECT_TRUE(engine.sceneLoadPending());
  engine.Frame(0.016);
  engine.Frame(0.016);
  std::vector<Object*> all;
  engine.FindAllWithTag("once", all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], kept.get());
  EXPECT_EQ(engine.sceneName(), "second");
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndIgnored) {
  log::Capture cap;
  engine.LoadScene("nowhere");
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "nowhere"));
}

// Fault guarded: at time scale 0 no physics step may run, and at 0.1 a tenth of them.
TEST_F(EngineTest, PhysicsStepsFollowGameTime) {
  auto* t = engine.CreateObject("t")->AddComponent<Ticker>();
  // One second gives 60 frames of 1/60 s and 50 physics steps of 0.02 s.
  engine.Advance(1.0);
  EXPECT_EQ(t->steps, 50);
  EXPECT_EQ(t->frames, 60);
  EXPECT_EQ(t->after, 60);
  engine.SetTimeScale(0);
  engine.Advance(1.0);
  EXPECT_EQ(t->steps, 50);
  // Frames go on at time scale 0, 60 more of them, with a delta time of 0.
  EXPECT_EQ(t->frames, 120);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0);
  engine.SetTimeScale(0.1f);
  engine.Advance(2.0);
  // Two seconds at scale 0.1 are 0.2 s of game time, which is 10 more steps of 0.02 s.
  EXPECT_EQ(t->steps, 60);
}

TEST_F(EngineTest, DisabledComponentGetsNoFrameCalls) {
  auto* t = engine.CreateObject("t")->AddComponent<Ticker>();
  engine.Frame(0.016);
  t->SetEnabled(false);
  engine.Frame(0.016);
  t->object().SetActive(false);
  t->SetEnabled(true);
  engine.Frame(0.016);
  t->object().SetActive(true);
  engine.Frame(0.016);
  // Only the first and last frames count: in the second the component was off, and in the third
  // its object was.
  EXPECT_EQ(t->frames, 2);
}

}  // namespace
}  // namespace horde
