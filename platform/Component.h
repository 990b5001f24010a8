// Components: the behaviour attached to a scene object. Lifecycle, in order:
//   Created   - once, when its object is first active (in a scene load or a
//               template copy: after the whole tree exists, before any Started)
//   Enabled   - each time it becomes active and enabled
//   Started   - once, before its first frame
//   Disabled  - each time it stops being active and enabled
//   Destroyed - once, when it is destroyed (object destroyed or scene unloaded)
// Per-frame, after-frame and per-physics-step calls are opt-in (SetCalls), so a
// component that never asks for them costs nothing per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace horde {

class Collider;

// One contact notice: the other side of a trigger or collision contact.
struct Contact {
  Object* other = nullptr;        // the other collider's object
  Collider* otherCollider = nullptr;
  Collider* myCollider = nullptr;
  Vec2 point;                     // a contact point (collisions), world units
  Vec2 normal;                    // from this side towards the other (collisions)
  const std::string& otherTag() const {
    static const std::string none;
    return other ? other->tag() : none;
  }
  bool OtherHasTag(std::string_view t) const { return other && other->CompareTag(t); }
};

namespace calls {
constexpr unsigned kFrame = 1;        // FrameUpdate every drawn frame
constexpr unsigned kAfterFrame = 2;   // AfterFrame after all frame calls
constexpr unsigned kPhysicsStep = 4;  // PhysicsStep every fixed step
}  // namespace calls

// The six contact notices, as bits of Component::Hears.
namespace notices {
constexpr unsigned kTriggerEnter = 1;
constexpr unsigned kTriggerStay = 2;
constexpr unsigned kTriggerExit = 4;
constexpr unsigned kCollisionEnter = 8;
constexpr unsigned kCollisionStay = 16;
constexpr unsigned kCollisionExit = 32;
}  // namespace notices

class Component : public detail::HandleTarget {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Engine& engine() const { return object_->engine(); }

  bool enabled() const { return enabled_; }
  // Switches the component on or off; on an active object this calls Enabled or
  // Disabled. Its routines keep running (they end with the object).
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

  template <class T> T* GetComponent() const { return object_->GetComponent<T>(); }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    return object_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T> T* GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

  // --- lifecycle and calls (override what you need) ---------------------------
  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Started() {}
  virtual void Disabled() {}
  virtual void Destroyed() {}
  virtual void FrameUpdate() {}
  virtual void AfterFrame() {}
  virtual void PhysicsStep() {}

  // Contacts of this object's colliders (and of the colliders of the body on it).
  // These empty versions note that the class does not listen, so the physics
  // layer stops sending that notice to the component (stays come every step for
  // every touching pair); an override should not call them.
  virtual void OnTriggerEnter(const Contact&) { Unheard(notices::kTriggerEnter); }
  virtual void OnTriggerStay(const Contact&) { Unheard(notices::kTriggerStay); }
  virtual void OnTriggerExit(const Contact&) { Unheard(notices::kTriggerExit); }
  virtual void OnCollisionEnter(const Contact&) { Unheard(notices::kCollisionEnter); }
  virtual void OnCollisionStay(const Contact&) { Unheard(notices::kCollisionStay); }
  virtual void OnCollisionExit(const Contact&) { Unheard(notices::kCollisionExit); }
  // Those of the notices:: bits whose notices the component still hears: a bit
  // goes once that notice reached an empty version above, on any component of
  // the same class.
  unsigned Hears(unsigned notices) const {
    if (classSeen_ != classEpoch_) LearnFromClass();
    return notices & ~unheard_;
  }
  // Changes whenever some class is found to leave a notice empty (Hears then
  // answers less); with Object::noticeEpoch, "no one hears this" can be kept
  // until either moves.
  static uint32_t classEpoch() { return classEpoch_; }

  // --- routines --------------------------------------------------------------
  // Starts r, running it at once up to its first wait; name lets it be stopped by
  // name later. On an inactive object nothing starts (an error is logged).
  RoutineHandle StartRoutine(Routine r, std::string_view name = {});
  // Starts the routine defined under that name (DefineRoutine).
  RoutineHandle StartRoutine(std::string_view name);
  // Makes a routine startable by name: StartRoutine("SetupPlayers").
  void DefineRoutine(std::string name, std::function<Routine()> make);
  void StopRoutine(RoutineHandle& h);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle h) const;
  bool IsRunning(std::string_view name) const;

  // Delayed and repeated calls, as routines in game time named after the call.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(std::string_view name) { StopRoutine(name); }
  void CancelInvoke() { StopAllRoutines(); }
  bool IsInvoking(std::string_view name) const { return IsRunning(name); }

  // The class name without namespace, as GetComponentByTypeName compares it.
  std::string TypeName() const;

 protected:
  // Which per-frame calls this component wants (calls::kFrame | ...). Usually
  // set once in the constructor.
  void SetCalls(unsigned mask);

 private:
  friend class Object;
  friend class Engine;
  friend class RoutineScheduler;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;       // Enabled was called, Disabled not yet
  unsigned calls_ = 0;
  mutable unsigned unheard_ = 0;  // notices:: bits of the contact notices the class leaves empty
  // What classes were found to leave empty: learnt by every instance when the
  // epoch moved (a class finds out at most six things, so that is rare).
  mutable uint32_t classSeen_ = 0;
  static inline uint32_t classEpoch_ = 1;
  void Unheard(unsigned notice);
  void LearnFromClass() const;
  int callIndex_[3] = {-1, -1, -1};  // position in the engine's call lists
  int routineCount_ = 0;  // kept by the scheduler: nothing to stop when 0
  uint32_t routineHead_ = 0;  // the scheduler's list of this component's routines (slot + 1, 0: none)
  std::unique_ptr<std::unordered_map<std::string, std::function<Routine()>>> named_;
};

}  // namespace horde
