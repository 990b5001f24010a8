// Which measured frames count as steady play when a benchmark counts allocations.
// A frame that made scene objects is pool growth, and so is the frame after it, in
// which the new objects start; a frame that saved the profile or sent a key to the
// games service met a milestone, which happens once a launch. The rest should
// allocate nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/GameManager.h"
#include "menus/GamesServiceManager.h"
#include "platform/Engine.h"
#include "platform/Store.h"

namespace horde::bench {

enum class FrameKind { Steady, Making, OneTime };

class FrameSorter {
 public:
  // The profile is the game manager's, which must exist by now.
  explicit FrameSorter(Engine& engine) : engine_(engine) {
    Object* o = engine.FindWithTag("manager");
    const GameManager* gm = o ? o->GetComponent<GameManager>() : nullptr;
    profile_ = gm ? gm->profile() : nullptr;
  }

  // Just before the frame.
  void Before() {
    objects_ = engine_.objectCount();
    saves_ = Saves();
    reported_ = Reported();
  }
  // Just after it.
  FrameKind After() {
    const bool made = engine_.objectCount() > objects_;
    const bool startedNew = madeBefore_;
    madeBefore_ = made;
    if (made || startedNew) return FrameKind::Making;
    if (Saves() != saves_ || Reported() != reported_) return FrameKind::OneTime;
    return FrameKind::Steady;
  }

 private:
  uint64_t Saves() const { return profile_ ? profile_->saves() : 0; }
  static size_t Reported() {
    const GamesServiceManager* m = GamesServiceManager::Instance.get();
    return m ? m->reportedCount() : 0;
  }

  Engine& engine_;
  const Store* profile_ = nullptr;
  size_t objects_ = 0;
  uint64_t saves_ = 0;
  size_t reported_ = 0;
  bool madeBefore_ = false;
};

}  // namespace horde::bench
