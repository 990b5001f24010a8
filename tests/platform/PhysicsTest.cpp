// Bodies, colliders, contact notices and queries on a real engine, driven one
// fixed step (0.02 s) at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/Time.h"

namespace horde {
namespace {

// Records every contact notice its object receives.
class Notices : public Component {
 public:
  std::map<std::string, int> count;  // "TriggerStay b" -> how many
  std::vector<std::string> order;    // enters and exits, in order
  Contact lastCollision;

  std::string Last() const { return order.empty() ? "" : order.back(); }
  int Count(const std::string& what) const {
    auto it = count.find(what);
    return it == count.end() ? 0 : it->second;
  }
  void OnTriggerEnter(const Contact& c) override { Add("TriggerEnter", c); }
  void OnTriggerStay(const Contact& c) override { Add("TriggerStay", c); }
  void OnTriggerExit(const Contact& c) override { Add("TriggerExit", c); }
  void OnCollisionEnter(const Contact& c) override {
    lastCollision = c;
    Add("CollisionEnter", c);
  }
  void OnCollisionStay(const Contact& c) override { Add("CollisionStay", c); }
  void OnCollisionExit(const Contact& c) override { Add("CollisionExit", c); }

 private:
  void Add(const char* what, const Contact& c) {
    // The other side must be a live object (or none): reading its name would
    // trip the sanitizer on a dangling pointer.
    std::string key = std::string(what) + " " + (c.other ? c.other->name : "-");
    ++count[key];
    if (key.find("Stay") == std::string::npos) order.push_back(key);
  }
};

// Switches off (or destroys) the other side when it enters, as a zombie killed
// by a weapon's trigger is.
class Killer : public Component {
 public:
  bool destroy = false;
  int entered = 0;
  void OnTriggerEnter(const Contact& c) override {
    ++entered;
    if (destroy) engine().Destroy(c.other);
    else c.other->SetActive(false);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFixedDeltaTime);
  }
  Notices& N(Object* o) { return *o->GetComponent<Notices>(); }

  // A static circle (trigger by default) at pos.
  Object* Zone(const char* name, Vec2 pos, float radius, bool trigger = true) {
    Object* o = engine.CreateObject(name);
    o->SetPosition(pos);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    o->AddComponent<Notices>();
    return o;
  }
  // A dynamic box body of side `side` at pos.
  Object* Body(const char* name, Vec2 pos, float side = 20) {
    Object* o = engine.CreateObject(name);
    o->SetPosition(pos);
    o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->size = {side, side};
    o->AddComponent<Notices>();
    return o;
  }
};

// Fault guarded: a pair that keeps touching must hear a stay on every step, also
// when nothing moves and the body has gone to sleep; enter and exit come once.
TEST_F(PhysicsTest, TriggerEnterStayEveryStepThenExit) {
  Object* zone = Zone("zone", {0, 0}, 50);
  Object* body = Body("body", {30, 0});
  Steps(1);
  EXPECT_EQ(N(zone).Count("TriggerEnter body"), 1);
  EXPECT_EQ(N(body).Count("TriggerEnter zone"), 1);
  Steps(60);  // long enough for the still body to fall asleep
  EXPECT_FALSE(body->GetComponent<RigidBody>()->isAwake());
  EXPECT_EQ(N(zone).Count("TriggerStay body"), 60);
  EXPECT_EQ(N(body).Count("TriggerStay zone"), 60);

  body->GetComponent<RigidBody>()->MovePosition({500, 0});
  Steps(2);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter body", "TriggerExit body"}));
  EXPECT_EQ(N(body).order, (std::vector<std::string>{"TriggerEnter zone", "TriggerExit zone"}));
  EXPECT_FLOAT_EQ(body->position().x, 500);
}

// Fault guarded: a collider on a child of a body is part of that body, and its
// notices reach the child's components and the body's.
TEST_F(PhysicsTest, ChildColliderNoticesReachChildAndBody) {
  Object* zone = Zone("zone", {0, 0}, 20);
  Object* body = engine.CreateObject("body");
  body->SetPosition(Vec3{-200, 0});
  body->AddComponent<RigidBody>();
  body->AddComponent<Notices>();
  Object* arm = engine.CreateObject("arm", body);
  arm->SetLocalPosition({190, 0});
  arm->AddComponent<CircleCollider>()->radius = 5;
  arm->AddComponent<Notices>();
  Steps(1);
  EXPECT_EQ(N(zone).Count("TriggerEnter arm"), 1);
  EXPECT_EQ(N(arm).Count("TriggerEnter zone"), 1);
  EXPECT_EQ(N(body).Count("TriggerEnter zone"), 1);
  EXPECT_EQ(arm->GetComponent<Collider>()->attachedRigidbody(), body->GetComponent<RigidBody>());
}

// Fault guarded: a kinematic body on a child of a moving body must travel with
// its parent, though the parent is moved by physics and not by code.
TEST_F(PhysicsTest, BodyBelowAMovingBodyFollowsIt) {
  Object* target = Body("target", {400, 0});
  Object* carrier = engine.CreateObject("carrier");
  carrier->AddComponent<RigidBody>()->SetVelocity({400, 0});
  Object* blade = engine.CreateObject("blade", carrier);
  blade->AddComponent<RigidBody>()->bodyType = BodyType::Kinematic;
  auto* edge = blade->AddComponent<CircleCollider>();
  edge->radius = 5;
  edge->isTrigger = true;
  blade->AddComponent<Notices>();
  Steps(50);
  EXPECT_NEAR(blade->position().x, 400, 10);
  EXPECT_EQ(N(blade).Count("TriggerEnter target"), 1);
  EXPECT_EQ(N(target).Count("TriggerEnter blade"), 1);
}

// Fault guarded: switching one side off must end the pair at once with an exit
// to the other side, whose `other` is the switched-off object; switching it on
// again reports a fresh enter. Destroying a side ends the pair the same way and
// never leaves a dangling object behind.
TEST_F(PhysicsTest, DeactivateOrDestroyMidContactSendsExit) {
  Object* zone = Zone("zone", {0, 0}, 50);
  Object* body = Body("body", {0, 0});
  Steps(3);
  body->SetActive(false);
  EXPECT_EQ(N(zone).Count("TriggerExit body"), 1);  // before the next step
  EXPECT_EQ(N(body).Count("TriggerExit zone"), 0);  // an inactive object hears nothing
  Steps(2);
  EXPECT_EQ(N(zone).Count("TriggerStay body"), 2);

  body->SetActive(true);
  Steps(1);
  EXPECT_EQ(N(zone).Count("TriggerEnter body"), 2);

  engine.Destroy(body);
  Steps(1);  // destroyed at the end of this frame
  EXPECT_EQ(N(zone).Count("TriggerExit body"), 2);
  int stays = N(zone).Count("TriggerStay body");
  Steps(3);
  EXPECT_EQ(N(zone).Count("TriggerStay body"), stays);

  // A collider switched off while its object stays active: the object's own
  // components still hear the exit.
  Object* other = Body("other", {10, 0});
  Steps(1);
  zone->GetComponent<CircleCollider>()->SetEnabled(false);
  EXPECT_EQ(N(zone).Count("TriggerExit other"), 1);
  EXPECT_EQ(N(other).Count("TriggerExit zone"), 1);
}

// Fault guarded: game code that deactivates or destroys the other side inside a
// notice must not break the walk over the remaining pairs.
TEST_F(PhysicsTest, NoticesSurviveSidesRemovedInsideThem) {
  for (bool destroy : {false, true}) {
    Engine local;
    Object* zone = local.CreateObject("zone");
    zone->AddComponent<CircleCollider>()->radius = 100;
    zone->GetComponent<CircleCollider>()->isTrigger = true;
    auto* killer = zone->AddComponent<Killer>();
    killer->destroy = destroy;
    std::vector<Object*> victims;
    for (int i = 0; i < 5; ++i) {
      Object* v = local.CreateObject("victim");
      v->SetPosition(Vec3{float(i * 10), 0});
      v->AddComponent<RigidBody>();
      v->AddComponent<CircleCollider>()->radius = 5;
      v->AddComponent<Notices>();
      victims.push_back(v);
    }
    for (int i = 0; i < 4; ++i) local.Frame(kFixedDeltaTime);
    EXPECT_EQ(killer->entered, 5) << (destroy ? "destroy" : "deactivate");
    if (!destroy)
      for (Object* v : victims) EXPECT_FALSE(v->activeInHierarchy());
    else
      EXPECT_EQ(local.objectCount(), 1u);
  }
}

// Fault guarded: a trigger switched on over a body, and a circle grown onto one,
// must report an enter in the next step; a pair still overlapping after a grow
// must not see an exit and a new enter.
TEST_F(PhysicsTest, SwitchedOnOrGrownTriggerReportsEnter) {
  Object* zone = Zone("zone", {0, 0}, 10);
  auto* circle = zone->GetComponent<CircleCollider>();
  circle->SetEnabled(false);
  Object* near = Body("near", {5, 0});
  Object* far = Body("far", {100, 0});
  Steps(2);
  EXPECT_TRUE(N(zone).order.empty());

  circle->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter near"}));

  circle->SetRadius(120);
  Steps(1);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter near", "TriggerEnter far"}));
  EXPECT_EQ(N(far).Count("TriggerEnter zone"), 1);

  circle->SetRadius(130);
  Steps(2);
  EXPECT_EQ(N(zone).order.size(), 2u);
  EXPECT_EQ(N(zone).Count("TriggerStay near"), 3);
  EXPECT_EQ(N(near).Count("TriggerStay zone"), 3);

  circle->SetRadius(50);
  Steps(1);
  EXPECT_EQ(N(zone).Last(), "TriggerExit far");
  EXPECT_EQ(N(near).Count("TriggerExit zone"), 0);
}

// Fault guarded: a static trigger moved by code onto a sleeping body must report
// an enter; moved again while still overlapping, no exit; moved off, an exit.
TEST_F(PhysicsTest, MovedStaticTriggerReportsEnterAndKeepsPair) {
  Object* zone = Zone("zone", {-500, 0}, 40);
  Object* body = Body("body", {0, 0});
  Steps(40);
  ASSERT_FALSE(body->GetComponent<RigidBody>()->isAwake());

  zone->SetPosition(Vec3{10, 0});
  Steps(1);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter body"}));
  EXPECT_EQ(N(body).order, (std::vector<std::string>{"TriggerEnter zone"}));
  for (int i = 0; i < 5; ++i) {  // moved every step: kept as one pair throughout
    zone->SetPosition(Vec3{float(-10 + 4 * i), 0});
    Steps(1);
  }
  EXPECT_EQ(N(zone).order.size(), 1u);
  EXPECT_EQ(N(zone).Count("TriggerStay body"), 5);

  zone->SetPosition(Vec3{300, 0});
  Steps(1);
  EXPECT_EQ(N(zone).Last(), "TriggerExit body");
  EXPECT_EQ(N(body).Last(), "TriggerExit zone");
}

// Fault guarded: each shape must land where its object draws it: offset, a
// turned and scaled object, non-uniform scale, capsule ends, polygons of more
// than Box2D's eight points.
TEST_F(PhysicsTest, ShapesFollowTheObjectTransform) {
  struct Case {
    const char* name;
    std::function<void(Object&)> add;
    Vec3 scale;
    std::vector<Vec2> in, out;  // world points
  };
  auto polygon = [](int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
    return p;
  };
  // Every object sits at (100, 50), turned 90 degrees: local x points up.
  const Case cases[] = {
      {"circle with offset", [](Object& o) {
         auto* c = o.AddComponent<CircleCollider>();
         c->radius = 10;
         c->offset = {5, 0};
       }, {2, 2, 1}, {{100, 79}, {100, 42}}, {{100, 81}, {100, 38}, {121, 60}}},
      {"circle takes the larger scale", [](Object& o) { o.AddComponent<CircleCollider>()->radius = 10; },
       {1, 3, 1}, {{129, 50}}, {{131, 50}}},
      {"turned box", [](Object& o) { o.AddComponent<BoxCollider>()->size = {10, 4}; },
       {2, 2, 1}, {{103, 59}, {97, 41}}, {{109, 50}, {100, 61}}},
      {"vertical capsule lies along x", [](Object& o) { o.AddComponent<CapsuleCollider>()->size = {4, 20}; },
       {2, 2, 1}, {{118, 50}, {82, 50}, {100, 53}}, {{121, 50}, {100, 55}, {119.5f, 53.5f}}},
      {"ten-point polygon", [&](Object& o) { o.AddComponent<PolygonCollider>()->points = polygon(10, 10); },
       {2, 2, 1}, {{100, 68}, {82, 50}}, {{100, 71}, {121, 50}}},
  };
  for (const Case& c : cases) {
    Object* o = engine.CreateObject(c.name);
    o->SetPosition(Vec3{100, 50});
    o->SetEulerAngles({0, 0, 90});
    o->SetLocalScale(c.scale);
    c.add(*o);
    const Collider* col = o->GetComponent<Collider>();
    for (Vec2 p : c.in) EXPECT_TRUE(col->OverlapPoint(p)) << c.name << " (" << p.x << ", " << p.y << ")";
    for (Vec2 p : c.out) EXPECT_FALSE(col->OverlapPoint(p)) << c.name << " (" << p.x << ", " << p.y << ")";
  }
}

// Fault guarded: the overlap query takes only the asked layer, tests the real
// shapes (not their boxes) and writes no more than the room it is given.
TEST_F(PhysicsTest, OverlapCircleByLayerWithCap) {
  PhysicsWorld& physics = engine.physics();
  int zombies = physics.NameToLayer("zombies");
  EXPECT_EQ(physics.NameToLayer("Default"), 0);
  EXPECT_EQ(physics.NameToLayer("zombies"), zombies);
  auto make = [&](Vec2 pos, int layer) {
    Object* o = Zone("z", pos, 10, false);
    o->SetLayer(layer);
    return o->GetComponent<Collider>();
  };
  std::vector<Collider*> inside;
  for (int i = 0; i < 4; ++i) inside.push_back(make({float(i * 20), 0}, zombies));
  make({0, 30}, 0);             // inside, but on Default
  make({103, 103}, zombies);    // boxes overlap, circles do not
  std::array<Collider*, 8> room{};
  int n = physics.OverlapCircle({0, 0}, 130, "zombies", room);
  ASSERT_EQ(n, 4);
  for (Collider* c : inside) EXPECT_NE(std::find(room.begin(), room.begin() + n, c), room.begin() + n);
  std::array<Collider*, 2> small{};
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 130, zombies, small), 2);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 130, 5, room), 0);
}

// Fault guarded: layers switched apart in the matrix never touch, and a pair
// that touches ends with an exit when its layers are switched apart.
TEST_F(PhysicsTest, LayerMatrixFiltersContacts) {
  PhysicsWorld& physics = engine.physics();
  int a = physics.NameToLayer("a"), b = physics.NameToLayer("b");
  physics.SetLayerCollision(a, b, false);
  EXPECT_FALSE(physics.LayerCollision(b, a));
  Object* zone = Zone("zone", {0, 0}, 50);
  zone->SetLayer(a);
  Object* body = Body("body", {0, 0});
  body->SetLayer(b);
  Steps(3);
  EXPECT_TRUE(N(zone).order.empty());

  physics.SetLayerCollision(a, b, true);
  Steps(1);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter body"}));
  physics.SetLayerCollision(a, b, false);
  Steps(1);
  EXPECT_EQ(N(zone).Last(), "TriggerExit body");

  body->SetLayer(a);  // same layer as the zone: touches again
  Steps(1);
  EXPECT_EQ(N(zone).Last(), "TriggerEnter body");
}

// Fault guarded: velocities and impulses are in game units (100 to the metre
// inside), and nothing moves at time scale 0.
TEST_F(PhysicsTest, VelocityAndImpulseInGameUnits) {
  Object* o = Body("runner", {0, 0});
  auto* rb = o->GetComponent<RigidBody>();
  rb->mass = 4;  // a field set right after AddComponent still counts
  rb->SetVelocity({400, 0});
  Steps(50);
  EXPECT_NEAR(o->position().x, 400, 0.5f);
  EXPECT_NEAR(rb->velocity().x, 400, 1e-3f);

  engine.SetTimeScale(0);
  engine.Advance(1.0);
  EXPECT_NEAR(o->position().x, 400, 0.5f);
  engine.SetTimeScale(1);

  rb->SetVelocity({});
  rb->AddForce({100, 0}, ForceMode::Impulse);  // 100 units of momentum on mass 4: 25 u/s
  EXPECT_NEAR(rb->velocity().x, 25, 1e-3f);
  rb->SetVelocity({});
  rb->SetMass(2);
  rb->AddForce({100, 0});  // a force for one step: 100 / 2 * 0.02 = 1 u/s
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
}

// Fault guarded: two solid bodies that meet get collision notices (not
// trigger ones) with a contact point between them and a normal towards the other.
TEST_F(PhysicsTest, SolidBodiesGetCollisionNotices) {
  Object* left = Body("left", {-100, 0});
  Object* right = Body("right", {100, 0});
  left->GetComponent<RigidBody>()->SetVelocity({300, 0});
  right->GetComponent<RigidBody>()->SetVelocity({-300, 0});
  Steps(30);
  EXPECT_EQ(N(left).Count("CollisionEnter right"), 1);
  EXPECT_EQ(N(right).Count("CollisionEnter left"), 1);
  EXPECT_EQ(N(left).Count("TriggerEnter right"), 0);
  const Contact& c = N(left).lastCollision;
  EXPECT_EQ(c.otherCollider, right->GetComponent<Collider>());
  EXPECT_EQ(c.myCollider, left->GetComponent<Collider>());
  EXPECT_NEAR(c.point.x, 0, 15);
  EXPECT_NEAR(c.normal.x, 1, 1e-3f);
  EXPECT_NEAR(N(right).lastCollision.normal.x, -1, 1e-3f);
  EXPECT_GT(N(left).Count("CollisionStay right"), 0);
}

}  // namespace
}  // namespace horde
