// The zombie shots' shared list of placed barriers: kept between looks, it must
// still answer as a fresh walk over every barrier would, in the same frame.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "world/BarrierBoxes.h"

namespace horde {
namespace {

Object* Barrier(Engine& e, Vec3 at) {
  Object* o = e.CreateObject("barrier");
  o->SetTag("barrier");
  o->AddComponent<BoxCollider>()->SetSize({100, 50});
  o->SetPosition(at);
  return o;
}

// Each change comes after a first look within the same frame.
TEST(BarrierBoxesTest, AnswersAsAFreshWalkAfterEveryChange) {
  constexpr Vec2 kShot{0, 0};
  constexpr float kReach = 10;
  struct Case {
    const char* what;
    // Changes the barriers a and b (b starts switched off, far away); the barrier
    // the shot should touch afterwards, or null.
    Object* (*change)(Engine& e, Object& a, Object& b);
  };
  const Case cases[] = {
      {"nothing", [](Engine&, Object& a, Object&) { return &a; }},
      {"moved away", [](Engine&, Object& a, Object&) { a.SetPosition({500, 0, 0}); return static_cast<Object*>(nullptr); }},
      {"switched off", [](Engine&, Object& a, Object&) { a.SetActive(false); return static_cast<Object*>(nullptr); }},
      {"collider off", [](Engine&, Object& a, Object&) { a.GetComponent<BoxCollider>()->SetEnabled(false); return static_cast<Object*>(nullptr); }},
      {"tag dropped", [](Engine&, Object& a, Object&) { a.SetTag("Untagged"); return static_cast<Object*>(nullptr); }},
      {"another placed in reach", [](Engine&, Object& a, Object& b) {
         a.SetPosition({500, 0, 0});
         b.SetPosition({0, 30, 0});
         b.SetActive(true);
         return &b;
       }},
      {"a later one beside it", [](Engine&, Object& a, Object& b) {
         b.SetPosition({0, -30, 0});
         b.SetActive(true);
         return &a;  // the first in tag order
       }},
      {"scaled into reach", [](Engine&, Object& a, Object&) {
         a.SetPosition({100, 0, 0});
         a.SetLocalScale({2, 1, 1});
         return &a;
       }},
  };
  for (const Case& c : cases) {
    Engine e;
    Object* a = Barrier(e, {0, 0, 0});
    Object* b = Barrier(e, {900, 900, 0});
    b->SetActive(false);
    e.Frame(0.016);
    BarrierBoxes boxes;
    ASSERT_EQ(boxes.FirstTouching(e, kShot, kReach), a) << c.what;
    Object* expected = c.change(e, *a, *b);
    EXPECT_EQ(boxes.FirstTouching(e, kShot, kReach), expected) << c.what;
  }
}

}  // namespace
}  // namespace horde
