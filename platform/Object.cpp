/*
 * Keeps a tree of objects, each storing its pose relative to its parent; world rotation, scale and
 * points are worked out by walking the parent chain. Pose setters report through TransformChanged,
 * which goes down the tree and tells physics, while the FromPhysics setters skip that walk.
 * Activation is handed to the engine, except that objects not yet created during a build only
 * record their state. An object without a parent sits in the engine's root list, so relinking
 * updates one list on each side.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cxxabi.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"

namespace horde {

Object::Object(Engine& engine, std::string objectName) : name(std::move(objectName)), engine_(&engine) {}

Object::~Object() = default;

void Object::SetTag(std::string_view tag) {
  if (tag_ == tag) return;
  std::string old = std::move(tag_);
  tag_ = std::string(tag);
  // tag_ already holds the new text here, so the old one is passed along.
  engine_->TagChanged(this, old);
}

void Object::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  if (!physicsUsers_.empty()) engine_->physics().TransformChanged(*this);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (engine_->building_ > 0 && !created_) return;  // activation runs when the build ends
  // A root counts as having an active parent.
  engine_->Activate(this, parent_ ? parent_->activeInHierarchy_ : true);
}

// --- transform ----------------------------------------------------------------

Vec3 Object::ParentPoint(Vec3 local) const {
  // Scale, then rotation, then offset: (1, 0, 0) with scale 2, a 90 degree z turn and position (5,
  // 0, 0) gives (5, 2, 0).
  return localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
}

Vec3 Object::TransformPoint(Vec3 local) const {
  Vec3 p = ParentPoint(local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the outermost ancestor first, and in each object the offset, rotation and scale in that
// order. An axis scaled to 0 has no inverse and reads as 0.
Vec3 Object::InverseTransformPoint(Vec3 world) const {
  Vec3 v = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 r = localRotation_.Inverse() * (v - localPosition_);
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return {r.x * inv(localScale_.x), r.y * inv(localScale_.y), r.z * inv(localScale_.z)};
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation, so it is inexact for a turned child of an unevenly
// scaled parent: under (2, 1, 1), a unit child turned 90 degrees about z still reads (2, 1, 1).
Vec3 Object::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Object::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  TransformChanged();
}

void Object::SetLocalRotation(Quat q) {
  localRotation_ = q;
  TransformChanged();
}

void Object::SetLocalScale(Vec3 s) {
  localScale_ = s;
  TransformChanged();
}

void Object::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  TransformChanged();
}

void Object::SetRotation(Quat q) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
  TransformChanged();
}

// Does not call TransformChanged, so physics is not notified of a move it made itself.
void Object::SetPositionFromPhysics(Vec2 worldPosition) {
  NoteTagChange();
  if (!parent_) {
    localPosition_.x = worldPosition.x;
    localPosition_.y = worldPosition.y;
    return;
  }
  // Physics works in two dimensions, so the world z is carried over.
  Vec3 world{worldPosition.x, worldPosition.y, position().z};
  localPosition_ = parent_->InverseTransformPoint(world);
}

void Object::SetPoseFromPhysics(Vec2 worldPosition, float worldAngleDeg) {
  SetPositionFromPhysics(worldPosition);
  Quat q = Quat::Euler(0, 0, worldAngleDeg);
  localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
}

void Object::TransformChanged() {
  NoteTagChange();
  if (!physicsUsers_.empty()) engine_->physics().TransformChanged(*this);
  // A child's world pose depends on this one, so its physics users must hear of the change too.
  for (Object* c : children_) c->TransformChanged();
}

// --- hierarchy ----------------------------------------------------------------

void Object::SetParent(Object* p, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop, and the walks up to the root would
  // never end.
  if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
  // The world pose must be read before the links change, as it depends on the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else {
    engine_->RemoveRoot(this);
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  else engine_->AddRoot(this);
  if (worldPositionStays) {
    localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = p ? p->rotation().Inverse() * worldRot : worldRot;
    Vec3 ps = p ? p->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // World scale 6 under a parent scale of 2 becomes local 3; a parent scale of 0 gives 0.
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  TransformChanged();
  if (engine_->building_ == 0 || created_)
    engine_->Activate(this, p ? p->activeInHierarchy_ : true);
}

// Each SetParent call takes the child out of children_, which is what ends the loop.
void Object::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

int Object::siblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : engine_->roots_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& sib = parent_ ? parent_->children_ : engine_->roots_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. Too large an
  // index means last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// Depth first: a match below an earlier child wins over a later direct child.
Object* Object::FindChild(std::string_view childName) const {
  for (Object* c : children_) {
    if (c->name == childName) return c;
    if (Object* d = c->FindChild(childName)) return d;
  }
  return nullptr;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// --- components -----------------------------------------------------------------

void Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  ++noticeEpoch_;  // the object may hear more now
  if (engine_->building_ > 0 && !created_) return;  // the build's activation creates it
  if (!activeInHierarchy_) return;                   // created on first activation
  raw->created_ = true;
  raw->Created();
  // Created() can run code that disables the component or deactivates the object, so the state is
  // tested again before it goes live.
  if (raw->enabled_ && activeInHierarchy_ && raw->object_ == this) engine_->ComponentLive(raw, true);
}

// A component that is not listed is ignored.
void Object::RemovePhysicsUser(const Component* c) {
  auto it = std::find_if(physicsUsers_.begin(), physicsUsers_.end(),
                         [c](const PhysicsUser& u) { return u.component == c; });
  if (it != physicsUsers_.end()) physicsUsers_.erase(it);
}

Component* Object::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace horde
