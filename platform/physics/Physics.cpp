// The physics components and the world's public face; the work is done in
// platform/physics/internal/Physics*.cpp. Game units here, metres only past ToB2.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/internal/PhysicsImpl.h"

namespace horde {
using physics::EndMode;
using physics::FromB2;
using physics::ToB2;

namespace {
// Goes through the component's engine, so it works before registration. The methods below use
// impl_->world instead and take a null one as not registered.
PhysicsWorld::Impl& WorldOf(const Component& c) { return c.engine().physics().impl(); }

// Box2D asserts on negative dampings and mixes negative frictions into NaN.
float NonNegative(float v) { return v > 0 ? v : 0.0f; }
}  // namespace

// --- RigidBody ------------------------------------------------------------------------

RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

// Silent ends drop the contact pairs without exit notices, so no handler is called for a component
// that is already being torn down.
RigidBody::~RigidBody() {
  if (impl_->world) impl_->world->Unregister(*impl_, EndMode::Silent);
}

void RigidBody::Created() {
  WorldOf(*this).Register(*impl_);
  object().AddPhysicsUser(this, true);
}

void RigidBody::Enabled() {
  if (impl_->world) impl_->world->BodyOn(*impl_);
}

void RigidBody::Disabled() {
  if (impl_->world) impl_->world->BodyOff(*impl_, EndMode::Hard);
}

// Unregistering comes first: its Hard mode sends the exits while the object still exists and still
// lists this body as a physics user. Without a world there is nothing to undo.
void RigidBody::Destroyed() {
  if (!impl_->world) return;
  impl_->world->Unregister(*impl_, EndMode::Hard);
  object().RemovePhysicsUser(this);
}

Vec2 RigidBody::velocity() const {
  return impl_->body ? FromB2(impl_->body->GetLinearVelocity()) : impl_->pendingVelocity;
}

// With a Box2D body the value is converted to metres, so 250 units per second is stored as 2.5.
// Without one it waits in pendingVelocity in game units, which is also what velocity() then
// returns.
void RigidBody::SetVelocity(Vec2 v) {
  if (impl_->body) impl_->body->SetLinearVelocity(ToB2(v));
  else impl_->pendingVelocity = v;
}

float RigidBody::angularVelocity() const {
  return impl_->body ? impl_->body->GetAngularVelocity() * kRad2Deg : impl_->pendingAngular;
}

void RigidBody::SetAngularVelocity(float degPerSecond) {
  if (impl_->body) impl_->body->SetAngularVelocity(degPerSecond * kDeg2Rad);
  else impl_->pendingAngular = degPerSecond;
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
  if (!impl_->body) return;  // a switched-off body takes no pushes
  // ToB2 divides the push by 100 as it does a length: an impulse of 100 becomes 1, which gives a
  // mass of 4 a speed of 0.25 metres, or 25 units, per second. The true argument wakes a sleeping
  // body, which would otherwise ignore the push.
  if (mode == ForceMode::Impulse) impl_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else impl_->body->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::SetBodyType(BodyType t) {
  // Stored before the early return, so a switched-off body still remembers its new type.
  bodyType_ = t;
  if (!impl_->body || impl_->body->GetType() == physics::ToB2(t)) return;
  PhysicsWorld::Impl& w = *impl_->world;
  // Box2D drops the body's contacts on a type change; those still touching
  // afterwards carry on without a fresh enter.
  w.endMode = EndMode::Soft;
  impl_->body->SetType(physics::ToB2(t));
  // Each queued event already carries the mode it was raised under, so the mode can go back to
  // Hard before the events are processed.
  w.endMode = EndMode::Hard;
  // Run now rather than at the next step: it clears the pairs' pointers to contacts that Box2D has
  // just destroyed and puts the soft ends on the pending list.
  w.ProcessEvents(false);
  // SetType recomputes the mass from the fixtures' densities, so the body's own mass has to be
  // applied again.
  w.ApplyMass(*impl_);
  for (Collider::Impl* c : impl_->colliders) w.MarkDirty(*c);  // riders only ride moving bodies
}

void RigidBody::SetMass(float m) {
  // Written as a negated comparison so that NaN is reported too. The value is stored unchanged,
  // and mass() returns it as given.
  if (!(m > 0)) log::Warning("RigidBody on '{}': mass {} is not positive", object().name, m);
  mass_ = m;
  if (impl_->world) impl_->world->ApplyMass(*impl_);
}

void RigidBody::SetGravityScale(float g) {
  gravityScale_ = g;
  if (impl_->body) impl_->body->SetGravityScale(g);
}

void RigidBody::SetLinearDrag(float d) {
  // NonNegative keeps only values above zero, so both -0.5 and NaN are stored as 0, and the getter
  // returns that 0.
  linearDrag_ = NonNegative(d);
  if (impl_->body) impl_->body->SetLinearDamping(linearDrag_);
}

void RigidBody::SetAngularDrag(float d) {
  angularDrag_ = NonNegative(d);
  if (impl_->body) impl_->body->SetAngularDamping(angularDrag_);
}

void RigidBody::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (!impl_->body) return;
  impl_->body->SetFixedRotation(f);  // resets the mass data
  impl_->world->ApplyMass(*impl_);
}

void RigidBody::SetFastMoving(bool f) {
  fastMoving_ = f;
  if (impl_->body) impl_->body->SetBullet(f);
}

Vec2 RigidBody::position() const { return impl_->hasMove ? impl_->move : object().position().xy(); }

// Only records the target and marks the pose. position() returns the target at once, and a second
// call before the step replaces the first.
void RigidBody::MovePosition(Vec2 p) {
  if (!impl_->body) return;
  impl_->hasMove = true;
  impl_->move = p;
  impl_->world->MarkPoseDirty(*impl_);
}

bool RigidBody::isAwake() const { return impl_->body && impl_->body->IsAwake(); }

// --- Collider -------------------------------------------------------------------------

Collider::Collider() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

Collider::~Collider() {
  if (impl_->world) impl_->world->Unregister(*impl_, EndMode::Silent);
}

void Collider::Created() {
  // The kind is found here and not in the constructor, where the derived collider does not exist
  // yet. An unknown kind is logged but still registered, so the other methods need no special case
  // for it.
  impl_->kind = physics::KindOf(*this);
  if (impl_->kind == physics::ShapeKind::Unknown)
    log::Error("{} on '{}' is not a circle, box, capsule or polygon collider: it has no shape", TypeName(),
               object().name);
  WorldOf(*this).Register(*impl_);
  object().AddPhysicsUser(this, false);
}

void Collider::Enabled() {
  if (impl_->world) impl_->world->ColliderOn(*impl_);
}

void Collider::Disabled() {
  if (impl_->world) impl_->world->ColliderOff(*impl_, EndMode::Hard);
}

void Collider::Destroyed() {
  if (!impl_->world) return;
  // Must be set before Unregister: EndPair copies it into the exit notice, and SendExit then skips
  // this collider's side while the other side still hears the exit.
  impl_->dying = true;
  impl_->world->Unregister(*impl_, EndMode::Hard);
  object().RemovePhysicsUser(this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!impl_->world || !impl_->live) return;
  // A trigger and a solid collider are different contacts: end the old ones
  // now, the new ones begin in the next step.
  impl_->world->ColliderOff(*impl_, EndMode::Hard);
  // A pair takes its trigger flag when it is added, so a pair kept across the switch would go on
  // sending the old kind of notice.
  impl_->world->ColliderOn(*impl_);
}

void Collider::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

void Collider::SetFriction(float f) {
  friction_ = NonNegative(f);
  if (impl_->world) impl_->world->SurfaceChanged(*impl_);
}

void Collider::SetBounciness(float b) {
  bounciness_ = NonNegative(b);
  if (impl_->world) impl_->world->SurfaceChanged(*impl_);
}

void Collider::SetDensity(float d) {
  density_ = NonNegative(d);
  if (impl_->world) impl_->world->SurfaceChanged(*impl_);
}

void CircleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

void CapsuleCollider::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
  direction_ = d;
  ShapeChanged();
}

void PolygonCollider::SetPoints(std::vector<Vec2> p) {
  points_ = std::move(p);
  ShapeChanged();
}

// Setters called in a row only mark the collider again, and the rebuild happens later. While the
// collider is not live, the new value just stays in its field.
void Collider::ShapeChanged() {
  if (!impl_->world || !impl_->live) return;
  impl_->needsBuild = true;
  impl_->world->MarkDirty(*impl_);
}

RigidBody* Collider::attachedRigidbody() const {
  if (impl_->body) return impl_->body->owner;
  if (impl_->built) return nullptr;  // built without a body: static
  // Not built yet, so the owner is looked up from the object, and the answer can differ once the
  // hierarchy changes.
  RigidBody::Impl* b = PhysicsWorld::Impl::FindBody(object());
  return b ? b->owner : nullptr;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
  if (!impl_->world || !impl_->live) return false;
  // The shape is computed afresh in the world frame rather than read from the
  // fixtures, which may wait for the next flush.
  physics::ShapeList& shapes = impl_->world->queryShapes;
  // The list is scratch space shared by the whole world, so whatever an earlier query left must be
  // cleared first.
  shapes.Clear();
  physics::ComputeShapes(*this, impl_->kind, physics::Frame{}, shapes);
  b2Transform identity;
  identity.SetIdentity();
  // The shapes are already in world coordinates, in metres, so the point needs only the unit
  // conversion and an identity transform: (250, 100) is tested as (2.5, 1).
  b2Vec2 p = ToB2(worldPoint);
  // One collider may yield several shapes, such as the pieces of a polygon with more than eight
  // points, so a hit in one of them is enough.
  for (const b2PolygonShape& s : shapes.polygons)
    if (s.TestPoint(identity, p)) return true;
  for (const b2CircleShape& s : shapes.circles)
    if (s.TestPoint(identity, p)) return true;
  return false;
}

// --- PhysicsWorld -----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::FindLayer(std::string_view name) const {
  const auto& names = impl_->layerNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int PhysicsWorld::NameToLayer(std::string_view name) {
  if (int found = FindLayer(name); found >= 0) return found;
  auto& names = impl_->layerNames;
  if (names.size() >= static_cast<size_t>(kMaxLayers)) {
    log::Error("NameToLayer: no layer left for '{}' (all {} are taken)", name, kMaxLayers);
    return -1;
  }
  names.emplace_back(name);
  // A layer's number is its index in the list, so names must keep their places: with three
  // registered, the next one gets 3.
  return static_cast<int>(names.size()) - 1;
}

const std::string& PhysicsWorld::LayerName(int layer) const {
  // The method returns a reference, so the empty result needs an object that outlives the call.
  static const std::string none;
  const auto& names = impl_->layerNames;
  return layer >= 0 && layer < static_cast<int>(names.size()) ? names[layer] : none;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { impl_->SetLayerCollision(a, b, collide); }

bool PhysicsWorld::LayerCollision(int a, int b) const {
  // Checked first because a shift by 32 or more, or by a negative count, is undefined. In range,
  // bit b of row a holds the answer: a row of binary 1010 lets its layer touch layers 1 and 3
  // only.
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
  return (impl_->layerMask[a] >> b) & 1u;
}

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layer, std::span<Collider*> results) {
  return impl_->OverlapCircle(center, radius, layer, results);
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::string_view layer, std::span<Collider*> results) {
  // Looked up on every call, so a name that was unknown before works as soon as NameToLayer has
  // registered it.
  int index = FindLayer(layer);
  if (index >= 0) return impl_->OverlapCircle(center, radius, index, results);
  auto& told = impl_->unknownLayersLogged;
  if (std::find(told.begin(), told.end(), layer) == told.end()) {
    log::Warning("OverlapCircle: no layer is named '{}'; the query finds nothing", layer);
    told.emplace_back(layer);
  }
  return 0;
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::TransformChanged(Object& o) { impl_->TransformChanged(o); }

}  // namespace horde
