/*
 * Implements the shared part of components: switching, call lists, contact notices and routines.
 * The engine keeps the call lists and runs the routines; the methods here check the component's
 * own state and pass requests on to it. What a class leaves unheard is kept in one table for the
 * whole process, and a shared epoch tells each instance when to read it again.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace horde {

Component::~Component() = default;

namespace {
// The contact notices each class was found to leave empty, by its type (a class
// list is short: a linear search is quick).
struct ClassNotices {
  const std::type_info* type;
  unsigned unheard;
};
std::vector<ClassNotices>& ClassTable() {
  static std::vector<ClassNotices> table;
  return table;
}
}  // namespace

void Component::Unheard(unsigned notice) {
  unheard_ |= notice;
  const std::type_info* type = &typeid(*this);
  for (ClassNotices& c : ClassTable())
    if (c.type == type) {
      // Only a bit new to the class moves the epoch; otherwise each repeat would send every
      // instance back to the table.
      if (!(c.unheard & notice)) {
        c.unheard |= notice;
        ++classEpoch_;
      }
      return;
    }
  ClassTable().push_back({type, notice});
  ++classEpoch_;
}

void Component::LearnFromClass() const {
  classSeen_ = classEpoch_;
  // The exact dynamic type is the key, so a derived class learns nothing from its base's entry.
  const std::type_info* type = &typeid(*this);
  for (const ClassNotices& c : ClassTable())
    if (c.type == type) {
      unheard_ |= c.unheard;
      return;
    }
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The notice epoch moves on every real change, even when the check below keeps the engine from
  // being told.
  if (object_) ++object_->noticeEpoch_;
  if (object_ && created_ && object_->activeInHierarchy()) engine().ComponentLive(this, on);
}

void Component::SetCalls(unsigned mask) {
  unsigned old = calls_;
  calls_ = mask;
  if (!live_ || !object_) return;
  for (int list = 0; list < 3; ++list) {
    // Bit n stands for list n: going from mask 1 to mask 6 leaves list 0 and joins lists 1 and 2.
    bool had = old & (1u << list), has = mask & (1u << list);
    if (has && !had) engine().AddCall(this, list);
    if (had && !has) engine().RemoveCall(this, list);
  }
}

RoutineHandle Component::StartRoutine(Routine r, std::string_view name) {
  if (!object_ || !object_->activeInHierarchy()) {
    log::Error("{}: cannot start routine '{}' on the inactive object '{}'", TypeName(), name,
               object_ ? object_->name : std::string("?"));
    return {};
  }
  return engine().routines().Start(this, std::move(r), name);
}

RoutineHandle Component::StartRoutine(std::string_view name) {
  if (named_) {
    auto it = named_->find(std::string(name));
    if (it != named_->end()) return StartRoutine(it->second(), it->first);
  }
  log::Error("{}: no routine named '{}'", TypeName(), name);
  return {};
}

void Component::DefineRoutine(std::string name, std::function<Routine()> make) {
  if (!named_) named_ = std::make_unique<std::unordered_map<std::string, std::function<Routine()>>>();
  (*named_)[std::move(name)] = std::move(make);
}

void Component::StopRoutine(RoutineHandle& h) {
  if (object_) engine().routines().Stop(h);
  h = {};
}

void Component::StopRoutine(std::string_view name) {
  if (object_ && routineCount_ > 0) engine().routines().StopNamed(this, name);
}

void Component::StopAllRoutines() {
  if (object_ && routineCount_ > 0) engine().routines().StopAll(this);
}

bool Component::IsRunning(RoutineHandle h) const { return object_ && engine().routines().IsRunning(h); }

bool Component::IsRunning(std::string_view name) const {
  return object_ && routineCount_ > 0 && engine().routines().IsRunningNamed(this, name);
}

namespace {
// fn is taken by value so that it lives in the routine's frame; a reference could dangle once the
// wait suspends it.
Routine DelayedCall(float delay, std::function<void()> fn) {
  co_await Wait{delay};
  fn();
}
Routine RepeatedCall(float delay, float rate, std::function<void()> fn) {
  // With delay 2 and rate 0.5 the calls fall due at about 2, 2.5 and 3 seconds; the loop has no
  // end of its own and runs until the routine is stopped.
  co_await Wait{delay};
  while (true) {
    fn();
    co_await Wait{rate};
  }
}
}  // namespace

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  StartRoutine(DelayedCall(delay, std::move(fn)), name);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn) {
  StartRoutine(RepeatedCall(delay, rate, std::move(fn)), name);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : mangled;
  // The demangler's buffer comes from malloc and must be freed here; on failure it is null, which
  // free accepts.
  std::free(demangled);
  size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace horde
