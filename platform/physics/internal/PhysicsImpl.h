// Private side of the physics layer: the Box2D world, the records behind
// RigidBody and Collider, and our own set of touching collider pairs that the
// contact notices are sent from. Only platform/ sources include this.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/PhysicsPairs.h"

namespace horde {

namespace physics {
constexpr float kMetresPerUnit = 1.0f / PhysicsWorld::kUnitsPerMetre;
inline b2Vec2 ToB2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x * PhysicsWorld::kUnitsPerMetre, v.y * PhysicsWorld::kUnitsPerMetre}; }

inline b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

enum class ShapeKind : uint8_t { Circle, Box, Capsule, Polygon, Unknown };

// How the fixture contacts that end while a collider's fixtures are removed are
// taken: Soft for a rebuild (the pair waits one step for its new fixtures),
// Hard for a collider going away (exit now), Silent for teardown (no notice).
enum class EndMode : uint8_t { Hard, Soft, Silent };

// Where a collider's shapes are placed: a body's pose, or the world origin for
// the shared static bodies. Angle in radians.
struct Frame {
  Vec2 pos;
  float angle = 0;
};

// What a built collider's fixtures were computed from, relative to its frame;
// a change means the fixtures must be rebuilt (or the own static body moved).
struct PoseKey {
  Vec2 pos;
  float angle = 0;  // degrees
  Vec2 scale;
  bool Near(const PoseKey& o) const;
};

// The Box2D shapes of one collider in its host body's frame (metres).
struct ShapeList {
  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  void Clear() {
    circles.clear();
    polygons.clear();
  }
};

// The world pose of an object as a frame (its z turn only).
Frame FrameOf(const Object& o);
Frame FrameOf(const b2Body& b);
// The collider object's pose relative to frame.
PoseKey KeyOf(const Object& o, const Frame& frame);
// The shapes of c placed in frame, appended to out. A zero-sized circle, box or
// capsule gives none; a polygon that cannot be built is logged and gives none.
void ComputeShapes(const Collider& c, ShapeKind kind, const Frame& frame, ShapeList& out);
ShapeKind KindOf(const Collider& c);
}  // namespace physics

struct RigidBody::Impl {
  RigidBody* owner = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  b2Body* body = nullptr;                 // while enabled on an active object
  std::vector<Collider::Impl*> colliders;  // those with fixtures on this body
  int registryIndex = -1;
  int liveIndex = -1;                      // in the world's list of live bodies
  int nestedIndex = -1;                    // in the list of bodies below another body
  bool queued = false;                     // in the world's dirty list
  int queueIndex = -1;
  bool poseDirty = false;                  // pose to push before the next step
  bool massDirty = false;
  bool hasMove = false;                    // MovePosition target waiting
  Vec2 move;                               // game units
  Vec2 pendingVelocity;                    // set while no Box2D body exists, game units
  float pendingAngular = 0;                // degrees per second
  b2Vec2 lastPos{0, 0};                    // last pose written to the object
  float lastAngle = 0;
};

struct Collider::Impl {
  Collider* owner = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  uint32_t id = 0;                          // pair keys; 0 is never used
  physics::ShapeKind kind = physics::ShapeKind::Unknown;
  bool live = false;                        // enabled on an active object: wants fixtures
  bool built = false;                       // fixtures placed (possibly none, for a degenerate shape)
  bool needsBuild = false;                  // shape, offset or trigger changed
  bool dirty = false;
  bool mover = false;                       // a static collider moved by code repeatedly
  bool dying = false;                       // inside Destroyed: its own side gets no notices
  int dirtyIndex = -1;
  int layer = 0;                            // the layer its fixtures were filtered with
  RigidBody::Impl* body = nullptr;          // the body holding the fixtures, or null
  // The collider's object and its body's, kept from the build: the notices of
  // thousands of touching pairs read them every step, a hop nearer than through
  // the components.
  Object* object = nullptr;
  Object* bodyObject = nullptr;
  b2Body* host = nullptr;                   // the Box2D body holding the fixtures
  b2Body* ownStatic = nullptr;              // for movers
  b2Body* rider = nullptr;                  // a trigger's own body, riding on its body's pose
  int riderIndex = -1;                      // in the world's list of riders
  std::vector<b2Fixture*> fixtures;
  physics::PoseKey key;
  uint32_t queryStamp = 0;
};

// The world behind PhysicsWorld.
struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // --- registration (component lifecycle) ----------------------------------------
  void Register(Collider::Impl& c);
  void Unregister(Collider::Impl& c, physics::EndMode mode);
  void Register(RigidBody::Impl& b);
  void Unregister(RigidBody::Impl& b, physics::EndMode mode);
  void ColliderOn(Collider::Impl& c);
  void ColliderOff(Collider::Impl& c, physics::EndMode mode);
  void BodyOn(RigidBody::Impl& b);
  void BodyOff(RigidBody::Impl& b, physics::EndMode mode);
  void MarkDirty(Collider::Impl& c);
  void MarkPoseDirty(RigidBody::Impl& b);
  void MarkMassDirty(RigidBody::Impl& b);
  void ApplyMass(RigidBody::Impl& b);
  // The nearest enabled body on o or a parent, or null.
  static RigidBody::Impl* FindBody(const Object& o);
  void TransformChanged(Object& o);
  void SetLayerCollision(int a, int b, bool collide);
  // Friction, bounciness or density of c changed: its fixtures and the contacts
  // they are in take the new values now.
  void SurfaceChanged(Collider::Impl& c);

  // --- step ---------------------------------------------------------------------------
  // Pushes what game code changed since the last step into Box2D (no game code runs).
  void Flush();
  void Step(float dt);
  void SyncBody(RigidBody::Impl& b);
  void SetNested(RigidBody::Impl& b, bool nestedNow);
  void FlushCollider(Collider::Impl& c);
  // Places c's fixtures on target (null: a static host), replacing any it has.
  void Build(Collider::Impl& c, RigidBody::Impl* target);
  // Removes c's fixtures; the ends of its contacts are taken as mode says.
  void RemoveFixtures(Collider::Impl& c, physics::EndMode mode);
  // A trigger on another object of a moving body gets a body of its own, kept on
  // that body's pose: Box2D looks for an existing contact by walking one body's
  // whole contact list, and a character carrying every weapon's zone among a
  // crowd holds a long one, walked for each zombie that moves past its margin.
  static bool RidesAlone(const Collider::Impl& c, const RigidBody::Impl& target);
  b2Body* MakeRider(Collider::Impl& c, const b2Body& on);
  void DropRider(Collider::Impl& c);
  void FollowBodies();
  void WriteBack();

  // --- contacts -----------------------------------------------------------------------
  void OnContact(b2Contact* contact, bool begin);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  // Applies queued Box2D begin/end events to the pair set. Pairs ended hard go
  // to the step's exit list inside a step, else to the immediate list.
  void ProcessEvents(bool inStep);
  void DeliverImmediateExits();
  void EndPair(int index, std::vector<physics::ExitNotice>& to);
  // Pairs of c still waiting after a rebuild, ended with c going away.
  void EndPendingOf(const Collider::Impl& c, physics::EndMode mode);
  void ResolvePending();
  void Dispatch();

  // --- queries ----------------------------------------------------------------------
  int OverlapCircle(Vec2 center, float radius, int layer, std::span<Collider*> results);
  void WakeAround(b2Body* staticBody);
  void WakeAroundFixtures(const std::vector<b2Fixture*>& fixtures);

  int ValidLayer(int layer) const { return layer >= 0 && layer < kMaxLayers ? layer : 0; }

  // Box2D glue objects (the world keeps pointers to them).
  struct Listener : b2ContactListener {
    Impl* w = nullptr;
    void BeginContact(b2Contact* c) override { w->OnContact(c, true); }
    void EndContact(b2Contact* c) override { w->OnContact(c, false); }
  };
  struct Filter : b2ContactFilter {
    Impl* w = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w->ShouldCollide(a, b); }
  };

  b2World world{b2Vec2(0, 0)};
  Listener listener;
  Filter filter;
  // Colliders without a RigidBody sit on a few static bodies at the origin, each
  // holding the colliders of scattered squares of the map: Box2D looks for an
  // existing contact by walking one body's whole contact list, and a single body
  // holding every prop, orb and puddle gathers the contacts of the whole horde.
  static constexpr int kStaticHosts = 64;
  static constexpr float kStaticSquare = 200;  // game units
  static int StaticHostIndex(Vec2 at);
  b2Body* staticHosts[kStaticHosts] = {};

  std::vector<std::string> layerNames;
  uint32_t layerMask[kMaxLayers];  // bit b of layerMask[a]: layers a and b touch

  std::vector<Collider::Impl*> colliders;  // by id; [0] unused
  std::vector<uint32_t> freeIds;
  std::vector<RigidBody::Impl*> bodies;    // every registered body
  std::vector<RigidBody::Impl*> liveBodies;
  std::vector<RigidBody::Impl*> nested;     // follow their parents' bodies every step
  std::vector<Collider::Impl*> riders;     // their riders follow their bodies every step
  std::vector<RigidBody*> scratchBodies;
  std::vector<Collider::Impl*> dirtyColliders;
  std::vector<RigidBody::Impl*> dirtyBodies;
  std::vector<Collider*> scratchColliders;
  physics::ShapeList shapes;
  physics::ShapeList queryShapes;  // for the point query, which leaves the world as it is
  std::vector<std::string> unknownLayersLogged;

  // Contacts. Box2D events are queued (game code never runs inside Box2D) and
  // applied to the pair set after the step; notices are sent from the pair set.
  physics::PairSet pairs;
  std::vector<physics::ContactEvent> events;
  std::vector<physics::PairRef> enters;       // new pairs of this step
  std::vector<physics::PairRef> pendingEnds;  // rebuilt pairs to decide after the next step
  std::vector<physics::PairRef> stays;        // snapshot walked by the stay notices
  std::vector<physics::ExitNotice> stepExits;  // pairs that parted in this step
  std::vector<physics::ExitNotice> exits;      // pairs ended by a collider going away
  size_t exitCursor = 0;
  bool deliveringExits = false;
  physics::EndMode endMode = physics::EndMode::Hard;  // for EndContact calls we cause
  uint64_t step = 0;
  int sleeping = 0;  // bodies asleep after the last step (bodies only fall asleep in a step)
  // Bumped when a collider's fixtures move to a body on another object, which
  // its pairs' notices then reach too; with the objects' and the classes' epochs
  // it says when a pair's heard notices must be looked up again.
  uint32_t linkEpoch = 0;
  // Both only grow, so their sum changes whenever either does.
  uint32_t SharedNoticeEpoch() const { return Component::classEpoch() + linkEpoch; }
  uint32_t queryStamp = 0;
  bool findPairs = false;  // fixtures refiltered: look for their new pairs before the step
};

}  // namespace horde
