// The zombie shots' shared list of placed barriers: kept between looks, it must
// still answer as a fresh walk over every barrier would, in the same frame.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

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

// A box changes apart from its barrier's pose: what the box becomes is seen from
// the next frame on, as a fresh walk would see it.
TEST(BarrierBoxesTest, ABoxChangedShowsFromTheNextFrame) {
  constexpr Vec2 kShot{0, 0};
  constexpr float kReach = 10;
  struct Case {
    const char* what;
    // Changes barrier a or the box-less barrier; the one the shot touches afterwards.
    Object* (*change)(Object& a, Object& bare);
  };
  const Case cases[] = {
      {"grown into reach", [](Object& a, Object&) { a.GetComponent<BoxCollider>()->SetSize({400, 50}); return &a; }},
      {"moved into reach by its offset", [](Object& a, Object&) { a.GetComponent<BoxCollider>()->SetOffset({-150, 0}); return &a; }},
      {"a box on a barrier that had none", [](Object&, Object& bare) {
         bare.AddComponent<BoxCollider>()->SetSize({100, 50});
         return &bare;
       }},
  };
  for (const Case& c : cases) {
    Engine e;
    Object* a = Barrier(e, {150, 0, 0});  // its edge 50 beyond the reach
    Object* bare = e.CreateObject("bare");
    bare->SetTag("barrier");
    e.Frame(0.016);
    BarrierBoxes boxes;
    ASSERT_EQ(boxes.FirstTouching(e, kShot, kReach), nullptr) << c.what;
    e.Frame(0.016);
    ASSERT_EQ(boxes.FirstTouching(e, kShot, kReach), nullptr) << c.what;
    Object* expected = c.change(*a, *bare);
    e.Frame(0.016);
    EXPECT_EQ(boxes.FirstTouching(e, kShot, kReach), expected) << c.what;
  }
}

// Spread over the map, the barriers are found by strips of x: the answer must
// still be the walk's over every barrier, for shots anywhere and of any reach, with
// barriers switched off, without their box, far out or ten times as wide.
TEST(BarrierBoxesTest, StripsAnswerAsAWalkOfThemAll) {
  struct Spread {
    const char* what;
    float farOut[2];  // x of barriers beyond the map; 0 for none
  };
  const Spread spreads[] = {
      {"the map", {0, 0}}, {"one far out", {1e6f, 0}}, {"both ends of the float", {3e38f, -3e38f}}};
  const float reaches[] = {0, 5, 40, 300, -20, std::numeric_limits<float>::infinity()};
  for (const Spread& spread : spreads) {
    Engine e;
    std::mt19937 random(7);
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Object*> all;
    for (int i = 0; i < 300; ++i) {
      Object* o = Barrier(e, {between(-3000, 3000), between(-3000, 3000), 0});
      o->GetComponent<BoxCollider>()->SetSize({between(10, 200), between(10, 200)});
      if (i % 37 == 0) o->SetLocalScale({10, 1, 1});
      if (i % 11 == 0) o->SetActive(false);
      if (i % 13 == 0) o->GetComponent<BoxCollider>()->SetEnabled(false);
      all.push_back(o);
    }
    for (float x : spread.farOut)
      if (x != 0) Barrier(e, {x, 0, 0});
    e.Frame(0.016);
    auto walk = [&](Vec2 centre, float radius) -> Object* {
      std::vector<Object*> tagged;
      e.FindAllWithTag("barrier", tagged);
      for (Object* o : tagged)
        if (CircleTouchesBox(centre, radius, o->GetComponent<BoxCollider>())) return o;
      return nullptr;
    };
    BarrierBoxes boxes;
    int touched = 0;
    for (int shot = 0; shot < 1500; ++shot) {
      const Vec2 centre = shot % 3 == 0 ? all[static_cast<size_t>(shot) % all.size()]->position().xy()
                                        : Vec2{between(-3300, 3300), between(-3300, 3300)};
      for (float reach : reaches) {
        Object* found = boxes.FirstTouching(e, centre, reach);
        ASSERT_EQ(found, walk(centre, reach)) << spread.what << " at " << centre.x << "," << centre.y << " reach " << reach;
        touched += found != nullptr;
      }
    }
    EXPECT_GT(touched, 1500) << spread.what;  // the shots do find barriers
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(boxes.FirstTouching(e, {nan, 0}, 10), nullptr) << spread.what;
    EXPECT_EQ(boxes.FirstTouching(e, {0, 0}, nan), nullptr) << spread.what;
  }
}

}  // namespace
}  // namespace horde
