/*
 * Keeps the tree of scene objects and moves it forward one frame at a time. Changes that would
 * upset a walk in progress are put off: removed calls leave null slots, Destroy flags and queues,
 * and a scene load waits for the frame's end. Switching objects on or off first collects them into
 * a scratch list and then calls their components, because component code may change the tree
 * meanwhile. Template and scene builds raise a counter that holds activation back until the
 * outermost build is done.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace horde {
namespace {
// Set by the constructor and put back by the destructor, so nested engines must be destroyed in
// reverse order of creation.
Engine* g_current = nullptr;
constexpr size_t kCallRoom = 4096;  // per call list, kept from the start

// Game code raises no exceptions by design; one that escapes anyway is logged
// and the frame goes on.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
  try {
    // The callers set their flags before coming here, so a step that throws still counts as done:
    // a failed creation or start is not tried again.
    f();
  } catch (const std::exception& e) {
    log::Error("{}: {} failed: {}", c->TypeName(), what, e.what());
  } catch (...) {
    log::Error("{}: {} failed", c->TypeName(), what);
  }
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), previous_(g_current) {
  g_current = this;
  routines_ = std::make_unique<RoutineScheduler>();
  physics_ = std::make_unique<PhysicsWorld>();
  SeedGameRandom(config.seed);
  objects_.reserve(4096);
  // A late run's horde and its pile of placed objects each bring their frame calls.
  for (auto& l : calls_) l.reserve(kCallRoom);
  pendingStarts_.reserve(1024);
  startScratch_.reserve(1024);
}

Engine::~Engine() {
  // A copy, since DestroyNow takes each root out of roots_. The destroy steps run while the
  // scheduler, the physics world and the current engine still exist, so those are let go
  // afterwards.
  std::vector<Object*> roots = roots_;
  for (Object* r : roots) DestroyNow(r);
  objects_.clear();
  routines_.reset();
  physics_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    log::Error("no engine is running");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// --- objects ---------------------------------------------------------------------

Object* Engine::NewObject(std::string name, Object* parent) {
  auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  Object* o = owned.get();
  // The slot in objects_. DestroyNow needs it to remove without a search, and the destroy queue
  // uses the map to tell whether an address is still in use.
  objectIndex_[o] = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  if (building_ > 0) pendingBuild_.push_back(o);
  return o;
}

Object* Engine::CreateObject(std::string name, Object* parent) {
  Object* o = NewObject(std::move(name), parent);
  // Inside a build the object waits for FinishBuild. Otherwise the parent decides: under an
  // inactive one the new object stays inactive.
  if (building_ == 0) Activate(o, parent ? parent->activeInHierarchy_ : true);
  return o;
}

Object* Engine::Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
  if (!t.build) {
    log::Error("Instantiate: the template '{}' is empty", t.name);
    return nullptr;
  }
  // Builds nest: a template that instantiates another raises this to 2, and just the outermost
  // return to 0 activates the whole tree.
  ++building_;
  Object* root = NewObject(t.name, parent);
  // A template that throws keeps what it has built so far; the partial tree is still placed,
  // activated and returned.
  try {
    t.build(*root);
  } catch (const std::exception& e) {
    log::Error("Instantiate: template '{}' failed: {}", t.name, e.what());
  }
  // Placed after the build, so this overrides a placement the template gave its root, and before
  // FinishBuild, so creation steps see the final position.
  root->SetPosition(position);
  root->SetRotation(rotation);
  if (--building_ == 0) FinishBuild();
  return root;
}

Object* Engine::Instantiate(const Template& t, Object* parent) {
  return Instantiate(t, parent ? parent->position() : Vec3{}, parent ? parent->rotation() : Quat{}, parent);
}

void Engine::Destroy(Object* o) {
  // The walk below flags the whole subtree, so a later Destroy on a child of a doomed object also
  // ends here.
  if (!o || o->destroyRequested_) return;
  std::vector<Object*>& stack = Scratch();
  stack.push_back(o);
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->destroyRequested_ = true;
    // Each one queued: a child moved out of the subtree before the frame ends
    // still goes, as its flag already says.
    destroyQueue_.push_back(x);
    for (Object* c : x->children_) stack.push_back(c);
  }
  --scratchDepth_;
}

// A tag's list is in the order objects took the tag, so the result is the active object that has
// carried it longest.
Object* Engine::FindWithTag(std::string_view tag) const {
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return nullptr;
  for (Object* o : it->second.objects)
    if (o->activeInHierarchy_) return o;
  return nullptr;
}

// Appends without clearing out, so a caller that reuses its list must empty it first.
void Engine::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  auto it = tagged_.find(std::string(tag));
  if (it == tagged_.end()) return;
  for (Object* o : it->second.objects)
    if (o->activeInHierarchy_) out.push_back(o);
}

uint64_t Engine::TagChanges(std::string_view tag) const {
  auto it = tagged_.find(std::string(tag));
  return it == tagged_.end() ? 0 : it->second.changes;
}

// Makes the entry when the tag is new, so the reference can be taken before an object carries the
// tag.
const uint64_t& Engine::TagChangeCount(std::string_view tag) { return tagged_[std::string(tag)].changes; }

Object* Engine::FindRoot(std::string_view name) const {
  for (Object* r : roots_)
    if (r->name == name) return r;
  return nullptr;
}

// Expects tag_ to hold the new tag already. "Untagged" has no list, so moving from it to another
// tag changes one count, while moving between two real tags changes both.
void Engine::TagChanged(Object* o, const std::string& oldTag) {
  if (oldTag != "Untagged") {
    TagList& list = tagged_[oldTag];
    list.objects.erase(std::remove(list.objects.begin(), list.objects.end(), o), list.objects.end());
    ++list.changes;
  }
  o->tagChanges_ = nullptr;
  if (o->tag_ != "Untagged") {
    TagList& list = tagged_[o->tag_];
    list.objects.push_back(o);
    ++list.changes;
    o->tagChanges_ = &list.changes;
  }
}

void Engine::AddRoot(Object* o) { roots_.push_back(o); }

void Engine::RemoveRoot(Object* o) {
  auto it = std::find(roots_.begin(), roots_.end(), o);
  if (it != roots_.end()) roots_.erase(it);
}

// --- activation --------------------------------------------------------------------

std::vector<Object*>& Engine::Scratch() {
  // Lends the list for the current nesting depth; the borrower must lower scratchDepth_ when done.
  // An enable step that activates another object thus gets a second list and leaves the outer walk
  // alone. A depth above zero also makes LoadScene wait.
  if (scratchDepth_ >= static_cast<int>(scratch_.size())) {
    scratch_.emplace_back();
    scratch_.back().reserve(64);
  }
  std::vector<Object*>& v = scratch_[scratchDepth_++];
  v.clear();
  return v;
}

// Marks the whole subtree active before a component is called, so creation steps see the final
// state. A child switched off by itself is skipped with all below it.
void Engine::CollectActivation(Object* o, std::vector<Object*>& out) {
  o->activeInHierarchy_ = true;
  o->NoteTagChange();
  out.push_back(o);
  for (Object* c : o->children_)
    if (c->activeSelf_ && !c->activeInHierarchy_) CollectActivation(c, out);
}

// Leaves activeSelf_ alone, so switching the parent on again brings back just the children that
// were on by themselves.
void Engine::CollectDeactivation(Object* o, std::vector<Object*>& out) {
  o->activeInHierarchy_ = false;
  o->NoteTagChange();
  out.push_back(o);
  for (Object* c : o->children_)
    if (c->activeInHierarchy_) CollectDeactivation(c, out);
}

// Creation steps of every newly active object first, then their enable steps.
void Engine::RunActivation(std::vector<Object*>& list) {
  // Raw pointers hold during both passes, as Destroy only queues. Components are reached by index
  // with the size read anew, since a creation step may add one to the same object.
  for (size_t i = 0; i < list.size(); ++i) {
    Object* o = list[i];
    o->created_ = true;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->created_) continue;
      c->created_ = true;
      Guarded(c, "creation", [c] { c->Created(); });
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Object* o = list[i];
    // An earlier step may have switched this object off again; the inner loop repeats the test
    // before each component for the same reason.
    if (!o->activeInHierarchy_) continue;
    for (size_t k = 0; k < o->components_.size() && o->activeInHierarchy_; ++k) {
      Component* c = o->components_[k].get();
      if (c->enabled_ && c->created_ && !c->live_) ComponentLive(c, true);
    }
  }
}

void Engine::Activate(Object* root, bool parentActive) {
  // Active means switched on itself and under an active parent. When that matches the present
  // state nothing is called, so repeated requests cost nothing.
  bool want = parentActive && root->activeSelf_;
  if (want == root->activeInHierarchy_) return;
  std::vector<Object*>& list = Scratch();
  if (want) {
    CollectActivation(root, list);
    RunActivation(list);
  } else {
    CollectDeactivation(root, list);
    for (Object* o : list) {
      for (size_t k = 0; k < o->components_.size(); ++k) {
        Component* c = o->components_[k].get();
        if (c->live_) ComponentLive(c, false);
        // Done for components that were already disabled too, because ComponentLive stops no
        // routines.
        c->StopAllRoutines();
      }
    }
  }
  --scratchDepth_;
}

void Engine::FinishBuild() {
  std::vector<Object*> built;
  // Emptied first, so a creation step that instantiates something gathers its own list and
  // finishes its own build.
  built.swap(pendingBuild_);
  std::vector<Object*>& list = Scratch();
  for (Object* o : built) {
    // Takes only the tops of new subtrees. With root R and child C built together, collecting R
    // marks C active, so C's own turn ends here and it is listed once.
    if (o->created_ || o->activeInHierarchy_) continue;
    if (o->parent_ && !o->parent_->created_) continue;  // reached from its parent
    if (o->parent_ && !o->parent_->activeInHierarchy_) continue;
    if (!o->activeSelf_) continue;
    CollectActivation(o, list);
  }
  RunActivation(list);
  --scratchDepth_;
}

void Engine::ComponentLive(Component* c, bool live) {
  if (c->live_ == live) return;
  c->live_ = live;
  for (int list = 0; list < 3; ++list) {
    // Bit n of calls_ stands for call list n: a value of 5 (binary 101) joins the frame list and
    // the physics step list but not the after-frame list.
    if (!(c->calls_ & (1u << list))) continue;
    if (live) AddCall(c, list);
    else RemoveCall(c, list);
  }
  if (live) {
    // Switching on, off and on again before the start queues two handles; RunPendingStarts skips
    // the second because started_ is set by then.
    if (!c->started_) pendingStarts_.push_back(Handle<Component>(c));
    Guarded(c, "enable", [c] { c->Enabled(); });
  } else {
    Guarded(c, "disable", [c] { c->Disabled(); });
  }
}

// --- per-frame calls --------------------------------------------------------------

void Engine::AddCall(Component* c, int list) {
  // callIndex_ is the slot in the list, or -1 when absent. A component removed and added again
  // during a walk gets a new slot at the end.
  if (c->callIndex_[list] >= 0) return;
  c->callIndex_[list] = static_cast<int>(calls_[list].size());
  calls_[list].push_back(c);
}

void Engine::RemoveCall(Component* c, int list) {
  int i = c->callIndex_[list];
  if (i < 0) return;
  calls_[list][i] = nullptr;  // compacted after the walk, so walking stays valid
  c->callIndex_[list] = -1;
  ++callHoles_[list];
}

void Engine::RunCalls(int list) {
  auto& v = calls_[list];
  // Those listed during the walk wait for the next one (a component that relists
  // itself would be called for ever), and none is called before its start.
  const size_t count = v.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = v[i];
    if (!c || !c->started_) continue;
    switch (list) {
      case kFrameList: Guarded(c, "frame update", [c] { c->FrameUpdate(); }); break;
      case kAfterList: Guarded(c, "after-frame update", [c] { c->AfterFrame(); }); break;
      default: Guarded(c, "physics step", [c] { c->PhysicsStep(); }); break;
    }
  }
  // Closes the holes in order: A, null, C becomes A, C, and C's index goes from 2 to 1. It covers
  // the whole list, including calls added during the walk.
  if (callHoles_[list] == 0) return;
  size_t w = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[i]->callIndex_[list] = static_cast<int>(w);
    v[w++] = v[i];
  }
  v.resize(w);
  callHoles_[list] = 0;
}

void Engine::RunPendingStarts() {
  // Repeats until none are left, so components switched on by a start are themselves started
  // before the next update. Swapping the two lists reuses their storage.
  while (!pendingStarts_.empty()) {
    startScratch_.clear();
    startScratch_.swap(pendingStarts_);
    for (const Handle<Component>& h : startScratch_) {
      Component* c = h.get();
      if (!c || c->started_ || !c->live_) continue;  // a disabled one starts when enabled again
      c->started_ = true;
      Guarded(c, "start", [c] { c->Started(); });
    }
  }
}

// --- destroy --------------------------------------------------------------------

void Engine::FlushDestroys() {
  // Destroy steps may queue more objects; those go in the same flush.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroyQueue_);
    // A queued object may be gone already (with its parent, or a scene load) and
    // its address taken by a new object: only one still flagged is the same one.
    for (Object* o : queue)
      if (objectIndex_.count(o) && o->destroyRequested_) DestroyNow(o);
  }
}

// Disables the whole subtree, destroys the children, runs the object's own destroy steps, then
// unlinks and frees it. The pointer is dead on return.
void Engine::DestroyNow(Object* o) {
  if (o->activeInHierarchy_) {
    std::vector<Object*>& list = Scratch();
    CollectDeactivation(o, list);
    for (Object* x : list)
      for (size_t k = 0; k < x->components_.size(); ++k)
        if (x->components_[k]->live_) ComponentLive(x->components_[k].get(), false);
    --scratchDepth_;
  }
  // Children first, so a component's Destroyed still finds its parent.
  while (!o->children_.empty()) DestroyNow(o->children_.back());
  for (size_t k = 0; k < o->components_.size(); ++k) {
    Component* c = o->components_[k].get();
    c->StopAllRoutines();
    if (c->created_) Guarded(c, "destroy", [c] { c->Destroyed(); });
    // Once more, for routines the destroy step itself started.
    c->StopAllRoutines();
  }
  // Children put under it by those destroy steps go too: they would name a freed parent.
  while (!o->children_.empty()) DestroyNow(o->children_.back());
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), o));
  } else {
    RemoveRoot(o);
  }
  if (o->tag_ != "Untagged") {
    TagList& list = tagged_[o->tag_];
    list.objects.erase(std::remove(list.objects.begin(), list.objects.end(), o), list.objects.end());
    ++list.changes;
    o->tagChanges_ = nullptr;
  }
  auto it = objectIndex_.find(o);
  size_t index = it->second;
  objectIndex_.erase(it);
  // The last object fills the gap: with five objects, freeing slot 1 moves slot 4 there, and the
  // assignment frees o. If o is last this must be skipped, or its address would go back into
  // objectIndex_.
  if (index != objects_.size() - 1) {
    objects_[index] = std::move(objects_.back());
    objectIndex_[objects_[index].get()] = index;
  }
  objects_.pop_back();
}

// --- scenes -----------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }

bool Engine::HasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, build] : scenes_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void Engine::LoadScene(std::string_view name) {
  // An unknown name leaves an earlier pending load in place; a known one replaces it.
  if (!HasScene(name)) {
    log::Error("LoadScene: no scene named '{}'", name);
    return;
  }
  // Inside a build or an activation pass the objects being walked must stay:
  // the load then waits for the end of the first frame.
  if (!framesStarted_ && building_ == 0 && scratchDepth_ == 0) BuildScene(std::string(name));
  else pendingScene_ = std::string(name);
}

void Engine::BuildScene(const std::string& name) {
  std::vector<Object*> old;
  for (Object* r : roots_)
    if (!r->keepOnSceneLoad) old.push_back(r);
  // The lookup skips a root that went with an earlier one, for instance after a destroy step moved
  // it under that root.
  for (Object* r : old)
    if (objectIndex_.count(r)) DestroyNow(r);
  sceneName_ = name;
  ++building_;
  try {
    scenes_[name](*this);
  } catch (const std::exception& e) {
    log::Error("scene '{}' failed to build: {}", name, e.what());
  }
  if (--building_ == 0) FinishBuild();
}

// --- frame ------------------------------------------------------------------------

void Engine::Frame(double realSeconds) {
  framesStarted_ = true;
  ++frame_;
  if (realSeconds < 0) realSeconds = 0;
  realDelta_ = static_cast<float>(realSeconds);
  realTime_ += realSeconds;
  // The cap applies before the time scale and to game time alone: 0.5 real seconds at scale 2 with
  // the default cap gives about 0.667 game seconds.
  double scaled = std::min(realSeconds, static_cast<double>(config_.maxDeltaTime)) * timeScale_;
  gameDelta_ = static_cast<float>(scaled);
  gameTime_ += scaled;
  routines_->BeginFrame(gameTime_, realTime_, frame_);

  RunPendingStarts();
  stepAccumulator_ += scaled;
  // Steps are of fixed length and the rest carries over: 0.05 seconds runs two and leaves about
  // 0.01. The small tolerance keeps rounding from delaying a step that is due.
  while (stepAccumulator_ >= kStep - 1e-9) {
    stepAccumulator_ -= kStep;
    // While set, deltaTime() returns the fixed step instead of the frame's delta.
    inPhysicsStep_ = true;
    physics_->Step(kStep);
    RunCalls(kStepList);
    inPhysicsStep_ = false;
    RunPendingStarts();
  }
  RunCalls(kFrameList);
  routines_->Step(gameTime_, realTime_, frame_);
  RunCalls(kAfterList);
  if (drawHook) drawHook();
  FlushDestroys();
  if (!pendingScene_.empty()) {
    // Taken out before building, so a LoadScene called by the new scene's creation steps is kept
    // for the next frame's end.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    BuildScene(name);
  }
}

void Engine::Advance(double seconds, double frameSeconds) {
  // Whole frames only, counted up front, so the frame count does not drift.
  long frames = std::lround(seconds / frameSeconds);
  for (long i = 0; i < frames; ++i) Frame(frameSeconds);
}

// --- Time --------------------------------------------------------------------------

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
// The clocks add up in double and are narrowed only when read here.
float Time::time() { return static_cast<float>(Engine::Current().gameTime()); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().realTime()); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
uint64_t Time::frameCount() { return Engine::Current().frameCount(); }

}  // namespace horde
