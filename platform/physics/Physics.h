// 2D physics: rigid bodies and colliders as components, contact notices, layer
// filtering and overlap queries. Game units throughout (the world converts to
// its own metres at 100 units each; game code never sees metres).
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

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
 public:
  RigidBody();
  // Read when the body is switched on and once more before its first step (so
  // setting them right after AddComponent works); later, use the setters.
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1.0f;             // kilograms-like units; the body's whole mass
  float gravityScale = 1.0f;     // the world's gravity is zero unless set
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool fastMoving = false;       // continuous collision for bullets

  Vec2 velocity() const;          // units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degPerSecond);
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void SetBodyType(BodyType t);
  void SetMass(float m);
  void SetGravityScale(float g);
  void SetFreezeRotation(bool f);
  void SetLinearDrag(float d);
  // World position of the body (its object's position).
  Vec2 position() const;
  // Teleports the body to p before the next step.
  void MovePosition(Vec2 p);
  bool isAwake() const;

  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  ~RigidBody() override;

 private:
  std::unique_ptr<Impl> impl_;
};

class Collider : public Component {
 public:
  Collider();
  bool isTrigger = false;
  Vec2 offset;               // in the object's local space
  float friction = 0.4f;
  float bounciness = 0.0f;
  float density = 1.0f;

  void SetTrigger(bool trigger);
  void SetOffset(Vec2 o);
  // The body this collider belongs to, or null for a static collider.
  RigidBody* attachedRigidbody() const;
  // True when the world point lies inside this collider.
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
  std::unique_ptr<Impl> impl_;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  void SetRadius(float r) { radius = r; ShapeChanged(); }
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  void SetSize(Vec2 s) { size = s; ShapeChanged(); }
};

class CapsuleCollider : public Collider {
 public:
  enum class Direction { Vertical, Horizontal };
  Vec2 size{0.5f, 1.0f};
  Direction direction = Direction::Vertical;
  void SetSize(Vec2 s) { size = s; ShapeChanged(); }
};

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;  // convex, counter-clockwise, local space
  void SetPoints(std::vector<Vec2> p) { points = std::move(p); ShapeChanged(); }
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
  const std::string& LayerName(int layer) const;
  // Whether colliders on the two layers touch (all pairs do unless switched off).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayerCollision(int a, int b) const;

  void SetGravity(Vec2 g);

  // Enabled colliders on that layer overlapping the circle, at most results.size();
  // returns how many were written.
  int OverlapCircle(Vec2 center, float radius, int layer, std::span<Collider*> results);
  int OverlapCircle(Vec2 center, float radius, std::string_view layer, std::span<Collider*> results) {
    return OverlapCircle(center, radius, NameToLayer(layer), results);
  }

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
