// 2D physics: rigid bodies and colliders as components, contact notices, layer
// filtering and overlap queries.
//
// Units: positions, offsets and sizes in game units; velocities in game units
// per second; gravity in game units per second squared; angles in degrees. The
// world converts at a fixed 100 game units to the metre (kUnitsPerMetre) and
// game code never sees metres. Mass is in the game's own mass unit (a
// kilogram-like amount: an impulse of 100 mass x units per second moves a body
// of mass 4 at 25 units per second).
//
// Every body and collider value is changed through its setter, which takes
// effect whenever it is called: before the component's first step, after it,
// while the collider is switched off (kept for when it is switched on again).
// The getters read back the value set, not a value computed by the world.
//
// A collider belongs to the nearest RigidBody on its object or a parent; one with
// none is static. Contacts: enter when two colliders start touching (also when a
// collider is switched on over another, or a trigger moved or grown onto it),
// stay on every later step while they touch, exit when they part or when either
// side is switched off, deactivated or destroyed (then at once, before that call
// returns, while both objects still exist). Notices go to the enabled components
// of the collider's object and, when different, of its body's object. As in
// Box2D, kinematic and static bodies touch dynamic ones only (triggers too).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace horde {

class RigidBody;
class Collider;

// Dynamic bodies are moved by velocity, forces and contacts; kinematic ones by
// their velocity only (contacts do not push them); static ones never move by
// themselves.
enum class BodyType { Dynamic, Kinematic, Static };
// Force: a push spread over the next step (mass x units per second squared).
// Impulse: an instant change of momentum (mass x units per second).
enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
 public:
  RigidBody();

  BodyType bodyType() const { return bodyType_; }
  // Changes the kind of body. Contacts that still touch afterwards carry on
  // without a fresh enter; those that no longer may touch end with an exit.
  void SetBodyType(BodyType t);

  // The body's whole mass (game mass units; default 1). Its colliders'
  // densities only spread it (centre of mass, turning inertia). A mass that is
  // not positive is logged and taken as a tiny positive one.
  float mass() const { return mass_; }
  void SetMass(float m);

  // Factor on the world's gravity (which is zero unless PhysicsWorld::SetGravity
  // set one); default 1.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);

  // Linear and angular damping, per second of game time (velocity is scaled by
  // 1 / (1 + dt x drag) each step); 0 is none. Negative values are taken as 0.
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  // When set, contacts and forces never turn the body; setting it stops the
  // body's turning (a later SetAngularVelocity still turns it evenly).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);

  // Continuous collision against other moving bodies, for small fast bodies
  // that would otherwise pass through thin ones in one step (static ones are
  // always swept).
  bool fastMoving() const { return fastMoving_; }
  void SetFastMoving(bool f);

  // Velocity of the body's centre of mass in units per second. Set while the
  // body is switched off, it is kept for when it is switched on.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSecond);
  // Pushes the body at its centre of mass (see ForceMode for the units). A
  // switched-off, static or kinematic body takes no pushes.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

  // World position of the body in game units: its object's position, or the
  // MovePosition target still waiting for the next step.
  Vec2 position() const;
  // Teleports the body (and with it its object) to p, game units, at the next
  // step. Ignored while the body is switched off.
  void MovePosition(Vec2 p);
  // False once a still body has gone to sleep (and while it is switched off).
  bool isAwake() const;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  ~RigidBody() override;

 private:
  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool fastMoving_ = false;
  std::unique_ptr<Impl> impl_;
};

// The base of the four shapes; a plain Collider has no shape and touches nothing.
class Collider : public Component {
 public:
  Collider();

  // A trigger (sensor) reports trigger notices and neither pushes nor weighs;
  // a solid collider reports collision notices. Switching ends the old kind's
  // contacts at once; the new ones begin at the next step.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // Offset of the shape from its object, in the object's local space (game
  // units, scaled and turned with the object).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);

  // Surface friction (0 is ice; Box2D mixes two as the square root of their
  // product); default 0.4. Negative values are taken as 0.
  float friction() const { return friction_; }
  void SetFriction(float f);

  // Restitution: 0 stops dead, 1 bounces back at full speed (two colliders take
  // the larger); default 0. Impacts slower than 100 units per second never
  // bounce. Negative values are taken as 0.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // Relative weight per area, default 1: spreads the body's mass over its solid
  // colliders (the amount is the body's mass). Triggers weigh nothing.
  // Negative values are taken as 0.
  float density() const { return density_; }
  void SetDensity(float d);

  // The body this collider belongs to, or null for a static collider.
  RigidBody* attachedRigidbody() const;
  // True when the world point (game units) lies inside this collider's current
  // shape at its object's current pose; false while it is switched off. Reads
  // the component only: the world is neither stepped nor brought up to date.
  bool OverlapPoint(Vec2 worldPoint) const;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  ~Collider() override;

 protected:
  // Shape changed: rebuilt before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  float density_ = 1.0f;
  std::unique_ptr<Impl> impl_;
};

// Shape sizes are game units in the object's local space (scaled with it);
// a negative size counts as its magnitude, a zero one gives no shape.
class CircleCollider : public Collider {
 public:
  // Default 0.5. The larger of the object's x and y scales applies.
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
 public:
  // Full width and height, default 1 x 1.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

 private:
  Vec2 size_{1, 1};
};

class CapsuleCollider : public Collider {
 public:
  enum class Direction { Vertical, Horizontal };
  // Full width and height including the round ends, default 0.5 x 1; the ends
  // sit on the long axis that direction names. One no longer than it is wide is
  // a circle.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);

 private:
  Vec2 size_{0.5f, 1.0f};
  Direction direction_ = Direction::Vertical;
};

class PolygonCollider : public Collider {
 public:
  // Convex, counter-clockwise, local space; any number of points (more than
  // eight are cut into pieces). Fewer than three, or points without an area,
  // are logged when built and give no shape.
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p);

 private:
  std::vector<Vec2> points_;
};

// The physics world of an engine (Engine::physics()).
class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMetre = 100.0f;
  static constexpr int kMaxLayers = 32;
  // Solver iterations of each step (benchmarks build their bare worlds with these).
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The layer of that name, registered on first use; "Default" is 0. Returns -1
  // (and logs an error) when all 32 layers are taken.
  int NameToLayer(std::string_view name);
  // The layer of that name, or -1 when none has it (nothing is registered).
  int FindLayer(std::string_view name) const;
  // The name of a layer; empty for a number that is no registered layer.
  const std::string& LayerName(int layer) const;
  // Whether colliders on the two layers touch (all pairs do unless switched off).
  // Contacts already touching are filtered again at the next step. Layers
  // outside 0..31 are logged and ignored (and never touch).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayerCollision(int a, int b) const;

  // Game units per second squared; zero unless set.
  void SetGravity(Vec2 g);

  // Enabled colliders on that layer whose shapes overlap the circle (centre and
  // radius in game units), at most results.size() of them in no set order;
  // returns how many were written. Colliders switched on, moved or reshaped
  // since the last step count at their new state (pending changes are pushed
  // into the world first; no step runs). A negative or NaN radius, an empty
  // span or a layer outside 0..31 finds nothing.
  int OverlapCircle(Vec2 center, float radius, int layer, std::span<Collider*> results);
  // The same by layer name; a name no layer has is logged (once per name) and
  // finds nothing, and registers no layer.
  int OverlapCircle(Vec2 center, float radius, std::string_view layer, std::span<Collider*> results);

  // One fixed step of dt game seconds: moved transforms pushed, the world
  // stepped, body poses written back, contact notices sent.
  void Step(float dt);

  // An object (with physics users in it) was moved, turned or scaled by code, or
  // its layer changed: its bodies and colliders follow before the next step.
  void TransformChanged(Object& o);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace horde
