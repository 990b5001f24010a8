// The engine: owns every scene object, the scenes, the frame schedule, the
// routine scheduler, the physics world and the clocks. One engine is current at
// a time (tests make their own); game code reaches it through its objects.
//
// A frame runs: pending starts, fixed physics steps (step, contacts, per-step
// calls), per-frame calls, routine steps, after-frame calls, the draw hook, then
// the deferred destroys and a pending scene load.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace horde {

class PhysicsWorld;

// A template: a function that dresses a fresh root object (its components and
// children). Copying a template calls it.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

struct EngineConfig {
  uint64_t seed = 1;
  float maxDeltaTime = 1.0f / 3.0f;  // game seconds a single frame may advance at most
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code runs in; fatal when none exists.
  static Engine& Current();
  static bool HasCurrent();

  // --- objects ----------------------------------------------------------------
  // A new empty object under parent (null: scene root), active at once unless
  // inside a template build or scene build.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Copies a template: builds the tree, places it, then runs creation and enable
  // steps over the whole tree. Position is world space.
  Object* Instantiate(const Template& t, Vec3 position = {}, Quat rotation = {},
                      Object* parent = nullptr);
  Object* Instantiate(const Template& t, Object* parent);
  // Destroys the object and its subtree at the end of the frame. Safe to call twice.
  void Destroy(Object* o);
  // First active object carrying the tag, or null.
  Object* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  // A count that grows whenever an object carrying the tag is switched on or off,
  // moved, turned or scaled (by code or by its body), takes or drops the tag, or is
  // destroyed: a list gathered from FindAllWithTag holds while it stays the same.
  uint64_t TagChanges(std::string_view tag) const;
  // The same count, kept where it is for the engine's life: a caller that asks each
  // frame reads it without looking the tag up.
  const uint64_t& TagChangeCount(std::string_view tag);
  // A root object by name (active or not), or null.
  Object* FindRoot(std::string_view name) const;
  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // --- scenes -----------------------------------------------------------------
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  // The registered scene names, sorted.
  std::vector<std::string> SceneNames() const;
  // Loads the named scene at the end of this frame: every root not kept is
  // destroyed, then the scene is built and its creation steps run (all before any
  // start). Before the first frame it loads at once. Unknown names log an error.
  void LoadScene(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }
  // True while a LoadScene is waiting for the end of the frame.
  bool sceneLoadPending() const { return !pendingScene_.empty(); }

  // --- frame ------------------------------------------------------------------
  // Runs one frame of realSeconds of real time.
  void Frame(double realSeconds);
  // Runs frames of frameSeconds until seconds of real time have passed.
  void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

  // Called once a frame after the after-frame calls (the backend draws here).
  std::function<void()> drawHook;

  // --- clocks -------------------------------------------------------------------
  double gameTime() const { return gameTime_; }
  double realTime() const { return realTime_; }
  float deltaTime() const { return inPhysicsStep_ ? kStep : gameDelta_; }
  float unscaledDeltaTime() const { return realDelta_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frame_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  RoutineScheduler& routines() { return *routines_; }
  PhysicsWorld& physics() { return *physics_; }

 private:
  friend class Object;
  friend class Component;
  static constexpr float kStep = 0.02f;
  enum CallList { kFrameList, kAfterList, kStepList };

  Object* NewObject(std::string name, Object* parent);
  void Activate(Object* root, bool parentActive);
  void CollectActivation(Object* o, std::vector<Object*>& out);
  void CollectDeactivation(Object* o, std::vector<Object*>& out);
  void RunActivation(std::vector<Object*>& list);
  void FinishBuild();
  std::vector<Object*>& Scratch();
  void ComponentLive(Component* c, bool live);
  void AddCall(Component* c, int list);
  void RemoveCall(Component* c, int list);
  void RunCalls(int list);
  void RunPendingStarts();
  void FlushDestroys();
  void DestroyNow(Object* o);
  void BuildScene(const std::string& name);
  void TagChanged(Object* o, const std::string& oldTag);
  void AddRoot(Object* o);
  void RemoveRoot(Object* o);

  EngineConfig config_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<Object*, size_t> objectIndex_;
  std::vector<Object*> roots_;
  struct TagList {
    std::vector<Object*> objects;
    uint64_t changes = 0;
  };
  std::unordered_map<std::string, TagList> tagged_;  // nodes stay put: objects keep a pointer to their count
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string sceneName_, pendingScene_;
  std::vector<Component*> calls_[3];
  int callHoles_[3] = {0, 0, 0};
  std::vector<Handle<Component>> pendingStarts_, startScratch_;
  std::vector<Object*> destroyQueue_;
  std::deque<std::vector<Object*>> scratch_;  // one per nesting depth; a deque keeps them in place
  int scratchDepth_ = 0;
  std::vector<Object*> pendingBuild_;  // made during a build, activated when it ends
  int building_ = 0;  // template or scene builds under way: activation waits
  bool framesStarted_ = false;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  double gameTime_ = 0, realTime_ = 0, stepAccumulator_ = 0;
  float gameDelta_ = 0, realDelta_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
  bool inPhysicsStep_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace horde
