// The world side of the physics layer: registration of bodies and colliders,
// the dirty lists pushed into Box2D before each step, fixture building, pose
// write-back and the overlap query.
//
// Colliders without a RigidBody sit as fixtures at their world pose on one of a
// few shared static bodies (chosen by their square of the map) while they stay
// where they were built.
// The first time code moves one, it gets a static body of its own (its contacts
// are kept through the rebuild, see EndMode::Soft), so that move and every later
// one is a plain SetTransform: rebuilding a fixture on a shared body costs a walk
// of all its fixtures and contacts, which pooled effects handed out every kill
// cannot afford.
//
// A trigger on another object of a moving body (a weapon's zone on a character)
// rides a body of its own, put on that body's pose before and after each step;
// as a part of that body it touches none of the body's own colliders.
#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/internal/PhysicsImpl.h"

namespace horde {
using namespace physics;

namespace {
constexpr float kMinMass = 1e-4f;
constexpr size_t kReserve = 1024;
// A step's contact events and notice lists, sized like the pair set: a late-run
// horde begins and ends a few thousand contacts in its busiest steps.
constexpr size_t kContactsReserve = 4096;

// Triggers add no mass, so a body's pickup circle does not shift its centre.
float FixtureDensity(const Collider& c) { return c.isTrigger() ? 0.0f : c.density(); }

bool SamePose(const b2Transform& xf, b2Vec2 p, float angle) {
  constexpr float kEps = 1e-6f;  // metres / rotation components
  return std::fabs(xf.p.x - p.x) < kEps && std::fabs(xf.p.y - p.y) < kEps &&
         std::fabs(xf.q.s - std::sin(angle)) < kEps && std::fabs(xf.q.c - std::cos(angle)) < kEps;
}

// Lists whose entries know their own place (item.*slot), so leaving one is a move
// of the last entry into the gap.
template <class T>
void AddIndexed(std::vector<T*>& list, T& item, int T::*slot) {
  item.*slot = static_cast<int>(list.size());
  list.push_back(&item);
}
template <class T>
void RemoveIndexed(std::vector<T*>& list, T& item, int T::*slot) {
  T* last = list.back();
  list[item.*slot] = last;
  last->*slot = item.*slot;
  list.pop_back();
  item.*slot = -1;
}

void Queue(RigidBody::Impl& b, std::vector<RigidBody::Impl*>& list) {
  if (b.queued) return;
  b.queued = true;
  AddIndexed(list, b, &RigidBody::Impl::queueIndex);
}

// Wakes every sleeping non-static body whose fixtures' boxes overlap the box, so
// a static fixture that appears or moves onto them is seen in the next step.
struct WakeQuery : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
    return true;
  }
};

struct CircleQuery : b2QueryCallback {
  b2CircleShape circle;
  b2Transform identity;
  int layer = 0;
  uint32_t stamp = 0;
  std::span<Collider*> results;
  int found = 0;
  bool ReportFixture(b2Fixture* f) override {
    auto* c = reinterpret_cast<Collider::Impl*>(f->GetUserData().pointer);
    if (!c || c->layer != layer || c->queryStamp == stamp) return true;
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) return true;
    c->queryStamp = stamp;  // a capsule has three fixtures: count the collider once
    results[found++] = c->owner;
    return found < static_cast<int>(results.size());
  }
};
}  // namespace

PhysicsWorld::Impl::Impl() {
  listener.w = this;
  filter.w = this;
  world.SetContactListener(&listener);
  world.SetContactFilter(&filter);
  b2BodyDef def;
  for (b2Body*& host : staticHosts) host = world.CreateBody(&def);
  layerNames.reserve(kMaxLayers);
  layerNames.emplace_back("Default");
  for (uint32_t& m : layerMask) m = ~0u;
  colliders.reserve(kReserve);
  colliders.push_back(nullptr);  // id 0 is never used
  freeIds.reserve(kReserve);
  bodies.reserve(kReserve);
  liveBodies.reserve(kReserve);
  nested.reserve(64);
  riders.reserve(64);
  scratchBodies.reserve(16);
  dirtyColliders.reserve(kReserve);
  dirtyBodies.reserve(kReserve);
  scratchColliders.reserve(64);
  shapes.circles.reserve(8);
  shapes.polygons.reserve(8);
  events.reserve(kContactsReserve);
  enters.reserve(kContactsReserve);
  pendingEnds.reserve(kContactsReserve);
  stays.reserve(kContactsReserve);
  stepExits.reserve(kContactsReserve);
  exits.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
  // Components may outlive the world (engine teardown): cut them loose; Box2D
  // frees its bodies and fixtures with the world without calling back.
  for (Collider::Impl* c : colliders) {
    if (!c) continue;
    c->world = nullptr;
    c->fixtures.clear();
    c->body = nullptr;
    c->bodyObject = nullptr;
    c->host = c->ownStatic = c->rider = nullptr;
    c->riderIndex = -1;
    c->built = false;
  }
  for (RigidBody::Impl* b : bodies) {
    b->world = nullptr;
    b->body = nullptr;
    b->colliders.clear();
  }
}

// --- registration -----------------------------------------------------------------

// Room for the usual fixtures (a capsule's three) and a body's colliders is made at
// registration, when the object is made: placing them later, often frames after as
// a pooled object is first handed out, then allocates nothing.
constexpr size_t kFixturesRoom = 3, kBodyCollidersRoom = 4;

void PhysicsWorld::Impl::Register(Collider::Impl& c) {
  if (c.world) return;
  c.world = this;
  c.fixtures.reserve(kFixturesRoom);
  if (!freeIds.empty()) {
    c.id = freeIds.back();
    freeIds.pop_back();
    colliders[c.id] = &c;
  } else {
    c.id = static_cast<uint32_t>(colliders.size());
    colliders.push_back(&c);
  }
}

void PhysicsWorld::Impl::Unregister(Collider::Impl& c, EndMode mode) {
  ColliderOff(c, mode);
  if (c.dirty) dirtyColliders[c.dirtyIndex] = nullptr;
  c.dirty = false;
  colliders[c.id] = nullptr;
  freeIds.push_back(c.id);
  c.id = 0;
  c.world = nullptr;
}

void PhysicsWorld::Impl::Register(RigidBody::Impl& b) {
  if (b.world) return;
  b.world = this;
  b.colliders.reserve(kBodyCollidersRoom);
  AddIndexed(bodies, b, &RigidBody::Impl::registryIndex);
}

void PhysicsWorld::Impl::Unregister(RigidBody::Impl& b, EndMode mode) {
  BodyOff(b, mode);
  if (b.queued) dirtyBodies[b.queueIndex] = nullptr;
  b.queued = false;
  RemoveIndexed(bodies, b, &RigidBody::Impl::registryIndex);
  b.world = nullptr;
}

void PhysicsWorld::Impl::ColliderOn(Collider::Impl& c) {
  c.live = true;
  MarkDirty(c);  // fixtures are placed at the next flush, once the whole tree is enabled
}

void PhysicsWorld::Impl::ColliderOff(Collider::Impl& c, EndMode mode) {
  c.live = false;
  RemoveFixtures(c, mode);
  if (c.ownStatic) {
    world.DestroyBody(c.ownStatic);
    c.ownStatic = nullptr;
  }
  EndPendingOf(c, mode);
  DeliverImmediateExits();
}

void PhysicsWorld::Impl::BodyOn(RigidBody::Impl& b) {
  if (b.body) return;
  RigidBody& rb = *b.owner;
  Object& o = rb.object();
  Frame f = FrameOf(o);
  b2BodyDef def;
  def.type = physics::ToB2(rb.bodyType());
  def.position = physics::ToB2(f.pos);
  def.angle = f.angle;
  def.linearVelocity = physics::ToB2(b.pendingVelocity);
  def.angularVelocity = b.pendingAngular * kDeg2Rad;
  def.linearDamping = rb.linearDrag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.fastMoving();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.body = world.CreateBody(&def);
  b.pendingVelocity = {};
  b.pendingAngular = 0;
  b.hasMove = false;
  b.lastPos = b.body->GetPosition();
  b.lastAngle = b.body->GetAngle();
  AddIndexed(liveBodies, b, &RigidBody::Impl::liveIndex);
  ApplyMass(b);
  // Colliders below that sat on another body (or none) may belong here now.
  scratchColliders.clear();
  o.GetComponentsInChildren<Collider>(scratchColliders);
  for (Collider* c : scratchColliders)
    if (c->impl()->live) MarkDirty(*c->impl());
  SetNested(b, o.parent() && FindBody(*o.parent()));
  scratchBodies.clear();
  o.GetComponentsInChildren<RigidBody>(scratchBodies);
  for (RigidBody* rb : scratchBodies)
    if (&rb->object() != &o && rb->impl()->body) SetNested(*rb->impl(), true);
}

// A body below another body's object moves when that object is moved by its
// body's write-back, which tells no one: such bodies are pushed to their
// objects' poses before every step.
void PhysicsWorld::Impl::SetNested(RigidBody::Impl& b, bool nestedNow) {
  if (nestedNow == (b.nestedIndex >= 0)) return;
  if (nestedNow) AddIndexed(nested, b, &RigidBody::Impl::nestedIndex);
  else RemoveIndexed(nested, b, &RigidBody::Impl::nestedIndex);
}

void PhysicsWorld::Impl::BodyOff(RigidBody::Impl& b, EndMode mode) {
  if (!b.body) return;
  // Its colliders leave with it; those still on find their new body at the next flush.
  while (!b.colliders.empty()) {
    Collider::Impl* c = b.colliders.back();
    RemoveFixtures(*c, mode);
    if (c->live) MarkDirty(*c);
    EndPendingOf(*c, mode);
  }
  SetNested(b, false);
  world.DestroyBody(b.body);
  b.body = nullptr;
  b.massDirty = false;
  b.poseDirty = false;
  RemoveIndexed(liveBodies, b, &RigidBody::Impl::liveIndex);
  DeliverImmediateExits();
}

void PhysicsWorld::Impl::MarkDirty(Collider::Impl& c) {
  if (c.dirty || !c.world) return;
  c.dirty = true;
  AddIndexed(dirtyColliders, c, &Collider::Impl::dirtyIndex);
}

void PhysicsWorld::Impl::MarkPoseDirty(RigidBody::Impl& b) {
  if (!b.body) return;
  b.poseDirty = true;
  Queue(b, dirtyBodies);
}

void PhysicsWorld::Impl::MarkMassDirty(RigidBody::Impl& b) {
  if (!b.body) return;
  b.massDirty = true;
  Queue(b, dirtyBodies);
}

void PhysicsWorld::Impl::ApplyMass(RigidBody::Impl& b) {
  b2Body* body = b.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // The fixtures' densities give the shape of the mass (centre, inertia); the
  // body's mass field gives the amount.
  float mass = std::max(b.owner->mass(), kMinMass);
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  bool weighted = false;
  for (b2Fixture* f = body->GetFixtureList(); f && !weighted; f = f->GetNext()) weighted = f->GetDensity() > 0;
  if (weighted && md.mass > 0) {
    float cc = b2Dot(md.center, md.center);
    float centralI = (md.I - md.mass * cc) * (mass / md.mass);
    md.mass = mass;
    md.I = centralI > 0 ? centralI + mass * cc : 0;
    if (md.I - mass * cc <= 0) md.I = 0;  // rounding: Box2D asserts a positive inertia
  } else {
    md.mass = mass;
    md.center = b2Vec2(0, 0);
    md.I = 0;
  }
  body->SetMassData(&md);
}

// The objects' own lists of their registered colliders and bodies spare these
// walks, which moved shots and projectiles take every frame, a cast of every
// component; a component not registered yet has nothing to find or mark.
RigidBody::Impl* PhysicsWorld::Impl::FindBody(const Object& o) {
  for (const Object* x = &o; x; x = x->parent())
    for (const Object::PhysicsUser& u : x->physicsUserList())
      if (u.body) {
        RigidBody::Impl* b = static_cast<RigidBody*>(u.component)->impl();
        if (b->body) return b;
      }
  return nullptr;
}

void PhysicsWorld::Impl::TransformChanged(Object& o) {
  for (const Object::PhysicsUser& u : o.physicsUserList()) {
    if (u.body) {
      MarkPoseDirty(*static_cast<RigidBody*>(u.component)->impl());
    } else if (Collider::Impl* c = static_cast<Collider*>(u.component)->impl(); c->live) {
      MarkDirty(*c);
    }
  }
}

void PhysicsWorld::Impl::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) {
    log::Error("SetLayerCollision: layers {} and {} are not both in 0..{}", a, b, kMaxLayers - 1);
    return;
  }
  uint32_t before = layerMask[a];
  if (collide) {
    layerMask[a] |= 1u << b;
    layerMask[b] |= 1u << a;
  } else {
    layerMask[a] &= ~(1u << b);
    layerMask[b] &= ~(1u << a);
  }
  if (layerMask[a] == before) return;
  // Existing contacts are filtered again in the next step (ending ones that no
  // longer may touch), and new pairs are looked for.
  for (Collider::Impl* c : colliders) {
    if (!c || c->fixtures.empty() || (c->layer != a && c->layer != b)) continue;
    for (b2Fixture* f : c->fixtures) f->Refilter();
    if (c->host->GetType() != b2_staticBody) c->host->SetAwake(true);
    findPairs = true;
  }
}

void PhysicsWorld::Impl::SurfaceChanged(Collider::Impl& c) {
  if (c.fixtures.empty()) return;  // read when its fixtures are built
  const Collider& col = *c.owner;
  for (b2Fixture* f : c.fixtures) {
    f->SetFriction(col.friction());
    f->SetRestitution(col.bounciness());
    f->SetDensity(FixtureDensity(col));
  }
  // A contact keeps the mix of its two surfaces taken when it began.
  auto mine = [&c](b2Fixture* f) { return f->GetUserData().pointer == reinterpret_cast<uintptr_t>(&c); };
  for (b2ContactEdge* e = c.host->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    if (!mine(contact->GetFixtureA()) && !mine(contact->GetFixtureB())) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
  if (c.body) MarkMassDirty(*c.body);
}

// --- flush --------------------------------------------------------------------------

void PhysicsWorld::Impl::Flush() {
  if (dirtyBodies.empty() && dirtyColliders.empty()) return;
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    RigidBody::Impl* b = dirtyBodies[i];
    if (b && b->poseDirty) {
      b->poseDirty = false;
      SyncBody(*b);
      // Moved or re-parented: it may have come under another body, or left one.
      Object* parent = b->owner->object().parent();
      SetNested(*b, parent && FindBody(*parent));
    }
  }
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    Collider::Impl* c = dirtyColliders[i];
    if (!c) continue;
    c->dirty = false;
    c->dirtyIndex = -1;
    FlushCollider(*c);
  }
  dirtyColliders.clear();
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    RigidBody::Impl* b = dirtyBodies[i];
    if (!b) continue;
    b->queued = false;
    b->queueIndex = -1;
    if (b->massDirty) {
      b->massDirty = false;
      ApplyMass(*b);
    }
  }
  dirtyBodies.clear();
  ProcessEvents(false);  // only soft ends here: rebuilt pairs wait for the next step
}

void PhysicsWorld::Impl::SyncBody(RigidBody::Impl& b) {
  if (!b.body) return;
  Object& o = b.owner->object();
  bool moved = b.hasMove;
  Frame f = FrameOf(o);
  if (moved) f = {b.move, b.body->GetAngle()};
  b.hasMove = false;
  b2Vec2 p = physics::ToB2(f.pos);
  const b2Transform& xf = b.body->GetTransform();
  if (SamePose(xf, p, f.angle)) return;
  // Keep Box2D's running angle when only the position changed.
  float angle = std::fabs(xf.q.s - std::sin(f.angle)) < 1e-6f && std::fabs(xf.q.c - std::cos(f.angle)) < 1e-6f
                    ? b.body->GetAngle()
                    : f.angle;
  b.body->SetTransform(p, angle);
  if (!moved) {
    // The object is already there: write back only what the step adds.
    b.lastPos = b.body->GetPosition();
    b.lastAngle = angle;
  }
  if (b.body->GetType() == b2_staticBody) {
    WakeAround(b.body);
    if (moved) o.SetPoseFromPhysics(f.pos, angle * kRad2Deg);  // no write-back for static bodies
  } else {
    b.body->SetAwake(true);
  }
}

void PhysicsWorld::Impl::FlushCollider(Collider::Impl& c) {
  if (!c.live) return;
  Object& o = c.owner->object();
  // An object whose only physics user is this collider holds no body of its own.
  RigidBody::Impl* target = o.physicsUsers() > 1 ? FindBody(o) : o.parent() ? FindBody(*o.parent()) : nullptr;
  if (!c.built || c.needsBuild || target != c.body || (target && (c.rider != nullptr) != RidesAlone(c, *target))) {
    // A static collider reshaped after it was built leaves its shared body too.
    if (c.built && !target) c.mover = true;
    Build(c, target);
    return;
  }
  if (target) {
    if (!KeyOf(o, FrameOf(*target->body)).Near(c.key)) Build(c, target);
  } else if (c.ownStatic) {
    Frame f = FrameOf(o);
    if (!SamePose(c.ownStatic->GetTransform(), physics::ToB2(f.pos), f.angle)) {
      c.ownStatic->SetTransform(physics::ToB2(f.pos), f.angle);
      WakeAround(c.ownStatic);
    }
    if (!KeyOf(o, f).Near(c.key)) Build(c, nullptr);  // scaled
  } else if (!KeyOf(o, Frame{}).Near(c.key)) {
    c.mover = true;
    Build(c, nullptr);
  }
  int layer = ValidLayer(o.layer());
  if (layer != c.layer) {
    c.layer = layer;
    for (b2Fixture* f : c.fixtures) f->Refilter();
    if (c.host && c.host->GetType() != b2_staticBody) c.host->SetAwake(true);
    else WakeAroundFixtures(c.fixtures);
    findPairs = true;
  }
}

void PhysicsWorld::Impl::Build(Collider::Impl& c, RigidBody::Impl* target) {
  // Notices go to the body's object too: one that is not the collider's own may
  // hear what the pair did not.
  if (target && target != c.body && &target->owner->object() != &c.owner->object()) ++linkEpoch;
  if (c.built) RemoveFixtures(c, EndMode::Soft);
  Object& o = c.owner->object();
  if (target && c.ownStatic) {
    world.DestroyBody(c.ownStatic);
    c.ownStatic = nullptr;
  }
  b2Body* host = nullptr;
  Frame frame;
  if (target) {
    frame = FrameOf(*target->body);  // a rider stands on its body's pose: the same shapes
    host = RidesAlone(c, *target) ? MakeRider(c, *target->body) : target->body;
  } else if (c.mover) {
    frame = FrameOf(o);
    if (!c.ownStatic) {
      b2BodyDef def;
      def.position = physics::ToB2(frame.pos);
      def.angle = frame.angle;
      c.ownStatic = world.CreateBody(&def);
    } else {
      c.ownStatic->SetTransform(physics::ToB2(frame.pos), frame.angle);
    }
    host = c.ownStatic;
    frame = FrameOf(*host);
  } else {
    host = staticHosts[StaticHostIndex(FrameOf(o).pos)];
  }

  const Collider& col = *c.owner;
  shapes.Clear();
  ComputeShapes(col, c.kind, frame, shapes);
  c.layer = ValidLayer(o.layer());
  b2FixtureDef def;
  def.friction = col.friction();
  def.restitution = col.bounciness();
  def.isSensor = col.isTrigger();
  def.density = FixtureDensity(col);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const b2PolygonShape& s : shapes.polygons) {
    def.shape = &s;
    c.fixtures.push_back(host->CreateFixture(&def));
  }
  for (const b2CircleShape& s : shapes.circles) {
    def.shape = &s;
    c.fixtures.push_back(host->CreateFixture(&def));
  }
  c.host = host;
  c.body = target;
  c.object = &o;
  c.bodyObject = target ? &target->owner->object() : nullptr;
  c.built = true;
  c.needsBuild = false;
  c.key = KeyOf(o, frame);
  if (target) {
    target->colliders.push_back(&c);
    MarkMassDirty(*target);
  }
  if (host->GetType() != b2_staticBody) host->SetAwake(true);
  else WakeAroundFixtures(c.fixtures);
}

int PhysicsWorld::Impl::StaticHostIndex(Vec2 at) {
  // Neighbouring squares land on different bodies, so a crowd's contacts spread.
  const auto square = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v / kStaticSquare))); };
  const uint32_t h = square(at.x) * 73856093u ^ square(at.y) * 19349663u;
  return static_cast<int>(h % kStaticHosts);
}

void PhysicsWorld::Impl::RemoveFixtures(Collider::Impl& c, EndMode mode) {
  if (!c.fixtures.empty()) {
    endMode = mode;
    for (b2Fixture* f : c.fixtures) c.host->DestroyFixture(f);
    endMode = EndMode::Hard;
    c.fixtures.clear();
    ProcessEvents(false);  // while the body link stands: exits name the body's object
  }
  if (c.rider) DropRider(c);
  if (c.body) {
    auto& list = c.body->colliders;
    auto it = std::find(list.begin(), list.end(), &c);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
    MarkMassDirty(*c.body);
    c.body = nullptr;
    c.bodyObject = nullptr;
  }
  c.host = nullptr;
  c.built = false;
}

bool PhysicsWorld::Impl::RidesAlone(const Collider::Impl& c, const RigidBody::Impl& target) {
  return c.owner->isTrigger() && target.body->GetType() == b2_dynamicBody &&
         &target.owner->object() != &c.owner->object();
}

b2Body* PhysicsWorld::Impl::MakeRider(Collider::Impl& c, const b2Body& on) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = on.GetPosition();
  def.angle = on.GetAngle();
  def.linearVelocity = on.GetLinearVelocity();
  def.angularVelocity = on.GetAngularVelocity();
  def.gravityScale = 0;
  def.allowSleep = false;  // its body may sleep; it is put back on its pose every step anyway
  c.rider = world.CreateBody(&def);
  AddIndexed(riders, c, &Collider::Impl::riderIndex);
  return c.rider;
}

void PhysicsWorld::Impl::DropRider(Collider::Impl& c) {
  world.DestroyBody(c.rider);
  c.rider = nullptr;
  RemoveIndexed(riders, c, &Collider::Impl::riderIndex);
}

// Riders take their bodies' poses before a step (game code may have moved them)
// and after it (so queries and the next step's contacts see them in place), and
// their velocities, so the step's own pair finding sees them near where they end.
void PhysicsWorld::Impl::FollowBodies() {
  for (Collider::Impl* c : riders) {
    const b2Body& on = *c->body->body;
    b2Body& rider = *c->rider;
    const b2Transform &a = on.GetTransform(), &b = rider.GetTransform();
    if (a.p != b.p || a.q.s != b.q.s || a.q.c != b.q.c) rider.SetTransform(on.GetPosition(), on.GetAngle());
    rider.SetLinearVelocity(on.GetLinearVelocity());
    rider.SetAngularVelocity(on.GetAngularVelocity());
  }
}

// --- step ---------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float dt) {
  Flush();
  for (RigidBody::Impl* b : nested) SyncBody(*b);
  FollowBodies();
  if (findPairs) {
    // Refilter only marks the proxies; Box2D would pair them at the end of
    // this step, so a layer change would show a step late.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    findPairs = false;
  }
  ++step;
  world.Step(dt, kVelocityIterations, kPositionIterations);
  FollowBodies();
  WriteBack();
  ProcessEvents(true);
  ResolvePending();
  Dispatch();
}

void PhysicsWorld::Impl::WriteBack() {
  sleeping = 0;
  for (RigidBody::Impl* b : liveBodies) {
    b2Body* body = b->body;
    if (body->GetType() == b2_staticBody) continue;
    if (!body->IsAwake()) {
      ++sleeping;
      continue;
    }
    const b2Vec2& p = body->GetPosition();
    float angle = body->GetAngle();
    if (p == b->lastPos && angle == b->lastAngle) continue;
    bool turned = angle != b->lastAngle;
    b->lastPos = p;
    b->lastAngle = angle;
    // An unturned body keeps its object's own rotation (a facing half-turn, say).
    if (turned) b->owner->object().SetPoseFromPhysics(FromB2(p), angle * kRad2Deg);
    else b->owner->object().SetPositionFromPhysics(FromB2(p));
  }
}

// --- queries ------------------------------------------------------------------------

void PhysicsWorld::Impl::WakeAroundFixtures(const std::vector<b2Fixture*>& fixtures) {
  if (sleeping == 0) return;  // a horde on the move: nothing to wake
  WakeQuery q;
  for (b2Fixture* f : fixtures) world.QueryAABB(&q, f->GetAABB(0));
}

void PhysicsWorld::Impl::WakeAround(b2Body* staticBody) {
  if (sleeping == 0) return;
  WakeQuery q;
  for (b2Fixture* f = staticBody->GetFixtureList(); f; f = f->GetNext()) world.QueryAABB(&q, f->GetAABB(0));
  // Bodies it touched before the move, so their contacts can end.
  for (b2ContactEdge* e = staticBody->GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

int PhysicsWorld::Impl::OverlapCircle(Vec2 center, float radius, int layer, std::span<Collider*> results) {
  if (layer < 0 || layer >= kMaxLayers || results.empty() || !(radius >= 0)) return 0;
  Flush();  // colliders switched on or moved since the last step count too
  CircleQuery q;
  q.circle.m_p = physics::ToB2(center);
  q.circle.m_radius = radius * kMetresPerUnit;
  q.identity.SetIdentity();
  q.layer = layer;
  q.stamp = ++queryStamp;
  q.results = results;
  b2AABB box;
  box.lowerBound = q.circle.m_p - b2Vec2(q.circle.m_radius, q.circle.m_radius);
  box.upperBound = q.circle.m_p + b2Vec2(q.circle.m_radius, q.circle.m_radius);
  world.QueryAABB(&q, box);
  return q.found;
}

}  // namespace horde
