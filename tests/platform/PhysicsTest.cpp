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
#include "platform/Log.h"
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
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    o->AddComponent<Notices>();
    return o;
  }
  // A dynamic box body of side `side` at pos.
  Object* Body(const char* name, Vec2 pos, float side = 20) {
    Object* o = engine.CreateObject(name);
    o->SetPosition(pos);
    o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->SetSize({side, side});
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
  arm->AddComponent<CircleCollider>()->SetRadius(5);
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
  blade->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
  auto* edge = blade->AddComponent<CircleCollider>();
  edge->SetRadius(5);
  edge->SetTrigger(true);
  blade->AddComponent<Notices>();
  Steps(50);
  EXPECT_NEAR(blade->position().x, 400, 10);
  EXPECT_EQ(N(blade).Count("TriggerEnter target"), 1);
  EXPECT_EQ(N(target).Count("TriggerEnter blade"), 1);
}

// Fault guarded: a trigger below a moving body (a weapon's zone on a character)
// must travel with it whether physics or code moves the body, be heard by the
// body too, and never touch the body's own colliders nor its other triggers.
TEST_F(PhysicsTest, TriggerBelowAMovingBodyTravelsWithItAndSparesItsOwnColliders) {
  Zone("post", {300, 60}, 10, false);  // beside the body's path, inside the zone's reach
  Zone("far", {0, 1060}, 10, false);
  Object* body = Body("body", {0, 0});
  auto trigger = [&](const char* name, float radius) {
    Object* o = engine.CreateObject(name, body);
    auto* c = o->AddComponent<CircleCollider>();
    c->SetRadius(radius);
    c->SetTrigger(true);
    o->AddComponent<Notices>();
    return o;
  };
  Object* zone = trigger("zone", 80);
  Object* inner = trigger("inner", 30);
  body->GetComponent<RigidBody>()->SetVelocity({600, 0});
  Steps(15);
  EXPECT_EQ(N(zone).order, std::vector<std::string>{}) << "the post is still out of reach";
  Steps(15);
  EXPECT_EQ(N(zone).order, std::vector<std::string>{"TriggerEnter post"});
  EXPECT_EQ(N(body).Count("TriggerEnter post"), 1);
  EXPECT_EQ(N(inner).order, std::vector<std::string>{});

  body->GetComponent<RigidBody>()->SetVelocity({0, 0});
  body->SetPosition(Vec3{0, 1000});
  Steps(1);
  // A step's enters go out before its exits.
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter post", "TriggerEnter far", "TriggerExit post"}));
  EXPECT_EQ(N(inner).order, std::vector<std::string>{});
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
    zone->AddComponent<CircleCollider>()->SetRadius(100);
    zone->GetComponent<CircleCollider>()->SetTrigger(true);
    auto* killer = zone->AddComponent<Killer>();
    killer->destroy = destroy;
    std::vector<Object*> victims;
    for (int i = 0; i < 5; ++i) {
      Object* v = local.CreateObject("victim");
      v->SetPosition(Vec3{float(i * 10), 0});
      v->AddComponent<RigidBody>();
      v->AddComponent<CircleCollider>()->SetRadius(5);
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
         c->SetRadius(10);
         c->SetOffset({5, 0});
       }, {2, 2, 1}, {{100, 79}, {100, 42}}, {{100, 81}, {100, 38}, {121, 60}}},
      {"circle takes the larger scale", [](Object& o) { o.AddComponent<CircleCollider>()->SetRadius(10); },
       {1, 3, 1}, {{129, 50}}, {{131, 50}}},
      {"turned box", [](Object& o) { o.AddComponent<BoxCollider>()->SetSize({10, 4}); },
       {2, 2, 1}, {{103, 59}, {97, 41}}, {{109, 50}, {100, 61}}},
      {"vertical capsule lies along x", [](Object& o) { o.AddComponent<CapsuleCollider>()->SetSize({4, 20}); },
       {2, 2, 1}, {{118, 50}, {82, 50}, {100, 53}}, {{121, 50}, {100, 55}, {119.5f, 53.5f}}},
      {"ten-point polygon", [&](Object& o) { o.AddComponent<PolygonCollider>()->SetPoints(polygon(10, 10)); },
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
  rb->SetMass(4);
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

// Fault guarded: a body or collider value changed once the body has stepped must
// reach the world (friction, bounciness and density were read only when the
// fixtures were built). Each case runs twice from the same scene, with and
// without the change, and the measure must move the named way.
TEST(PhysicsValues, EachValueChangedAfterTheFirstStepTakesEffect) {
  struct Scene {
    Object* subject = nullptr;  // the body (or collider) the case changes
    std::vector<Collider*> colliders;
    RigidBody* body() const { return subject->GetComponent<RigidBody>(); }
  };
  auto ball = [](Engine& e, Vec2 pos, Vec2 velocity, float radius = 10) {
    Object* o = e.CreateObject("ball");
    o->SetPosition(pos);
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetVelocity(velocity);
    o->AddComponent<CircleCollider>()->SetRadius(radius);
    return o;
  };
  auto box = [](Engine& e, Vec2 pos, Vec2 size) {
    Object* o = e.CreateObject("box");
    o->SetPosition(pos);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  };
  // A ball flying at a static wall at x = 100.
  auto atWall = [&](Engine& e) {
    Scene s{ball(e, {0, 0}, {400, 0})};
    s.colliders = {box(e, {110, 0}, {20, 200})};
    return s;
  };
  // A static collider on layer "probe" and a query of a small circle at x = 50.
  auto probed = [](Engine& e, const std::function<Collider*(Object&)>& add) {
    Object* o = e.CreateObject("probed");
    o->SetLayer(e.physics().NameToLayer("probe"));
    return Scene{o, {add(*o)}};
  };
  auto probeAt50 = [](Scene& s) {
    std::array<Collider*, 4> room{};
    return float(s.subject->engine().physics().OverlapCircle({50, 0}, 1, "probe", room));
  };
  auto velocityX = [](Scene& s) { return s.body()->velocity().x; };
  auto positionX = [](Scene& s) { return s.subject->position().x; };

  struct Case {
    const char* name;
    std::function<Scene(Engine&)> build;
    std::function<void(Scene&)> change;
    std::function<float(Scene&)> measure;  // after 25 more steps
    float sign;    // +1: the change raises the measure, -1: lowers it
    float margin;  // by at least this much
  };
  const Case cases[] = {
      {"friction of a box sliding on a floor",
       [&](Engine& e) {
         e.physics().SetGravity({0, -1000});
         Scene s{e.CreateObject("slider")};
         auto* rb = s.subject->AddComponent<RigidBody>();
         rb->SetFreezeRotation(true);
         rb->SetVelocity({300, 0});
         auto* c = s.subject->AddComponent<BoxCollider>();
         c->SetSize({20, 20});
         s.colliders = {c};
         box(e, {0, -20}, {4000, 20});
         return s;
       },
       [](Scene& s) { s.colliders[0]->SetFriction(0); }, velocityX, +1, 100},
      {"bounciness of a ball hitting a wall", atWall,
       [](Scene& s) { s.subject->GetComponent<Collider>()->SetBounciness(1); }, velocityX, -1, 300},
      {"density spreading a spinning body's mass",
       [](Engine& e) {
         Scene s{e.CreateObject("dumbbell")};
         auto* rb = s.subject->AddComponent<RigidBody>();
         rb->SetAngularDrag(0);
         for (float x : {-50.0f, 50.0f}) {
           auto* c = s.subject->AddComponent<CircleCollider>();
           c->SetRadius(10);
           c->SetOffset({x, 0});
           s.colliders.push_back(c);
         }
         rb->SetAngularVelocity(180);
         return s;
       },
       [](Scene& s) { s.colliders[1]->SetDensity(0); },  // the centre moves to the left end
       [](Scene& s) { return s.subject->position().xy().Length(); }, +1, 30},
      {"mass under an impulse", [&](Engine& e) { return Scene{ball(e, {0, 0}, {})}; },
       [](Scene& s) { s.body()->SetMass(4); },
       [](Scene& s) {
         s.body()->AddForce({100, 0}, ForceMode::Impulse);
         return s.body()->velocity().x;
       }, -1, 50},
      {"linear drag", [&](Engine& e) { return Scene{ball(e, {0, 0}, {400, 0})}; },
       [](Scene& s) { s.body()->SetLinearDrag(5); }, velocityX, -1, 200},
      {"angular drag",
       [&](Engine& e) {
         Scene s{ball(e, {0, 0}, {})};
         s.body()->SetAngularVelocity(360);
         return s;
       },
       [](Scene& s) { s.body()->SetAngularDrag(5); }, [](Scene& s) { return s.body()->angularVelocity(); }, -1, 150},
      {"gravity scale",
       [&](Engine& e) {
         e.physics().SetGravity({0, -1000});
         Scene s{ball(e, {0, 0}, {})};
         s.body()->SetGravityScale(0);
         return s;
       },
       [](Scene& s) { s.body()->SetGravityScale(1); }, [](Scene& s) { return s.body()->velocity().y; }, -1, 300},
      {"frozen rotation",
       [&](Engine& e) {
         Scene s{ball(e, {0, 0}, {})};
         s.body()->SetAngularVelocity(180);
         return s;
       },
       [](Scene& s) { s.body()->SetFreezeRotation(true); },
       [](Scene& s) { return s.subject->eulerAngles().z; }, -1, 20},
      {"fast moving through a thin moving wall",
       [&](Engine& e) {
         Scene s{ball(e, {0, 0}, {6000, 0}, 5)};
         Object* wall = e.CreateObject("wall");
         wall->SetPosition(Vec3{400, 0});
         wall->AddComponent<RigidBody>()->SetMass(1000);
         wall->AddComponent<BoxCollider>()->SetSize({4, 400});
         return s;
       },
       [](Scene& s) { s.body()->SetFastMoving(true); }, positionX, -1, 500},
      {"trigger wall lets the ball through", atWall, [](Scene& s) { s.colliders[0]->SetTrigger(true); }, positionX,
       +1, 100},
      {"body type", [&](Engine& e) { return Scene{ball(e, {0, 0}, {400, 0})}; },
       [](Scene& s) { s.body()->SetBodyType(BodyType::Static); }, positionX, -1, 100},
      {"offset", [&](Engine& e) { return probed(e, [](Object& o) { return o.AddComponent<CircleCollider>(); }); },
       [](Scene& s) { s.colliders[0]->SetOffset({50, 0}); }, probeAt50, +1, 0.5f},
      {"box size",
       [&](Engine& e) { return probed(e, [](Object& o) { return o.AddComponent<BoxCollider>(); }); },
       [](Scene& s) { static_cast<BoxCollider*>(s.colliders[0])->SetSize({120, 10}); }, probeAt50, +1, 0.5f},
      {"capsule direction",
       [&](Engine& e) {
         return probed(e, [](Object& o) {
           auto* c = o.AddComponent<CapsuleCollider>();
           c->SetSize({10, 120});
           return c;
         });
       },
       [](Scene& s) {
         static_cast<CapsuleCollider*>(s.colliders[0])->SetDirection(CapsuleCollider::Direction::Horizontal);
       },
       probeAt50, +1, 0.5f},
      {"polygon points",
       [&](Engine& e) {
         return probed(e, [](Object& o) {
           auto* c = o.AddComponent<PolygonCollider>();
           c->SetPoints({{-10, -10}, {10, -10}, {0, 10}});
           return c;
         });
       },
       [](Scene& s) { static_cast<PolygonCollider*>(s.colliders[0])->SetPoints({{-10, -10}, {60, 0}, {-10, 10}}); },
       probeAt50, +1, 0.5f},
  };
  for (const Case& c : cases) {
    float result[2];
    for (int changed = 0; changed < 2; ++changed) {
      Engine engine;
      Scene scene = c.build(engine);
      engine.Frame(kFixedDeltaTime);
      if (changed) c.change(scene);
      for (int i = 0; i < 25; ++i) engine.Frame(kFixedDeltaTime);
      result[changed] = c.measure(scene);
    }
    EXPECT_GT(c.sign * (result[1] - result[0]), c.margin)
        << c.name << ": " << result[0] << " unchanged, " << result[1] << " changed";
  }
}

// Fault guarded: a query by a misspelt layer name used to register that name as a
// new layer (using up one of the 32) and quietly find nothing.
TEST_F(PhysicsTest, OverlapCircleByUnknownLayerNameLogsAndFindsNothing) {
  Zone("near", {0, 0}, 10);
  log::Capture capture;
  std::array<Collider*, 4> room{};
  EXPECT_EQ(engine.physics().OverlapCircle({0, 0}, 50, "zombeis", room), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "zombeis"));
  EXPECT_EQ(engine.physics().FindLayer("zombeis"), -1);
  EXPECT_EQ(engine.physics().NameToLayer("next"), 1);  // the layer after "Default" is still free
  EXPECT_EQ(engine.physics().OverlapCircle({0, 0}, 50, "Default", room), 1);
}

// Fault guarded: the const point query pushed pending changes into the world, so
// a static body sent elsewhere by MovePosition jumped there at the query instead
// of at the next step. It answers by the collider's current shape all the same.
TEST_F(PhysicsTest, ConstPointQueryLeavesPendingChangesToTheStep) {
  Object* zone = Zone("zone", {0, 0}, 10);
  Object* body = Body("body", {60, 0});
  Object* post = engine.CreateObject("post");
  post->SetPosition(Vec3{500, 0});
  post->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
  post->AddComponent<CircleCollider>()->SetRadius(10);
  Steps(1);

  post->GetComponent<RigidBody>()->MovePosition({-500, 0});
  zone->GetComponent<CircleCollider>()->SetRadius(100);
  const Collider& query = *zone->GetComponent<Collider>();
  EXPECT_TRUE(query.OverlapPoint({60, 0}));
  EXPECT_TRUE(post->GetComponent<Collider>()->OverlapPoint({500, 0}));
  EXPECT_FLOAT_EQ(post->position().x, 500);
  EXPECT_TRUE(N(zone).order.empty());

  Steps(1);
  EXPECT_FLOAT_EQ(post->position().x, -500);
  EXPECT_EQ(N(zone).order, (std::vector<std::string>{"TriggerEnter body"}));
  EXPECT_EQ(N(body).order, (std::vector<std::string>{"TriggerEnter zone"}));
}

}  // namespace
}  // namespace horde
