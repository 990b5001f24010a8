/*
 * Gathers the scenes' registrations behind one call that takes the engine to fill.
 */
#include "scenes/GameScenes.h"

#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"

namespace horde {

void RegisterGameScenes(Engine& engine) {
  RegisterLoadingScene(engine);
  RegisterGameplayScene(engine);
}

}  // namespace horde
