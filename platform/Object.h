// Scene objects: a named, tagged node on a physics layer with an active flag, a
// transform (position, rotation, scale) relative to its parent, ordered children
// and the components it carries. Objects are owned by the engine; game code holds
// them through Handle<Object> and never deletes them (Engine::Destroy is deferred
// to the end of the frame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace horde {

class Component;
class Engine;

class Object : public detail::HandleTarget {
 public:
  std::string name;

  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Physics layer index (see Layers in Physics.h); 0 is "Default".
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // --- activity -------------------------------------------------------------
  // The object's own flag, apart from its parents'.
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switches the object on or off. Turning on calls creation (the first time),
  // then enabled, on every component of the subtree that becomes active; turning
  // off calls disabled and ends the subtree's routines and contacts.
  void SetActive(bool active);

  // --- transform --------------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  // World space, through every parent.
  Vec3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  // Local point of this object to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Moves the object by delta in world space.
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // --- hierarchy --------------------------------------------------------------
  Object* parent() const { return parent_; }
  // Moves the object under p (null: to the scene root), appended as the last
  // child. With worldPositionStays the world pose is kept, else the local one.
  void SetParent(Object* p, bool worldPositionStays = true);
  // Detaches every child to the scene root.
  void DetachChildren();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for that many children, so hanging one under the object later allocates nothing.
  void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
  // The child at that position among this object's children, or null.
  Object* GetChild(int index) const;
  const std::vector<Object*>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // The first descendant (depth first) with that name, or null.
  Object* FindChild(std::string_view childName) const;
  bool IsChildOf(const Object* ancestor) const;
  Object* root();

  // --- components -----------------------------------------------------------
  // Adds a component of type T. On an active object it is created and enabled
  // at once (and started before its next frame); inside a template build this
  // waits until the whole tree is made.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // First component of type T (or derived) on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const { out = GetComponent<T>(); return out != nullptr; }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Object* ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // A component by its class name without namespace ("GameManager"), or null.
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }
  // Kept when another scene is loaded (the once-only managers).
  bool keepOnSceneLoad = false;
  bool destroyed() const { return destroyRequested_; }

  // Engine use: the physics world writes body poses back without re-notifying
  // itself, and lists the colliders and bodies that want transform notices (in
  // the order they were made, which is their order among the components), so
  // it reaches them without looking through every component.
  struct PhysicsUser {
    Component* component;
    bool body;  // a RigidBody, else a Collider
  };
  void SetPoseFromPhysics(Vec2 worldPosition, float worldAngleDeg);
  void SetPositionFromPhysics(Vec2 worldPosition);
  void AddPhysicsUser(Component* c, bool body) { physicsUsers_.push_back({c, body}); }
  void RemovePhysicsUser(const Component* c);
  int physicsUsers() const { return static_cast<int>(physicsUsers_.size()); }
  const std::vector<PhysicsUser>& physicsUserList() const { return physicsUsers_; }
  // Changes whenever one of its components may start or stop hearing notices
  // (added, switched on or off), so that who hears its contacts can be kept
  // until then. Never 0.
  uint32_t noticeEpoch() const { return noticeEpoch_; }
  // Counts this object's switches and its moves, turns and scalings (by code,
  // or by its own body): its world pose is the same while this and its
  // parents' counts stay the same.
  uint64_t changeCount() const { return changes_; }

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

 private:
  friend class Engine;
  friend class Component;
  Object(Engine& engine, std::string objectName);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void TransformChanged();
  Vec3 ParentPoint(Vec3 local) const;  // local -> parent space
  void NoteTagChange() {
    ++changes_;
    if (tagChanges_) ++*tagChanges_;
  }

  Engine* engine_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool created_ = false;       // creation step ran
  bool destroyRequested_ = false;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<PhysicsUser> physicsUsers_;  // transform changes reach physics while any
  uint32_t noticeEpoch_ = 1;
  uint64_t changes_ = 0;
  uint64_t* tagChanges_ = nullptr;  // the engine's change count of its tag; none while untagged
};

}  // namespace horde
