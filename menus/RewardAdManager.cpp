#include "menus/RewardAdManager.h"

#include "platform/Engine.h"

namespace horde {

void RewardAdManager::Created() {
  for (Object* root : engine().roots()) {
    RewardAdManager* other = root->GetComponentInChildren<RewardAdManager>(true);
    if (other && other != this && other->object().keepOnSceneLoad) {
      engine().Destroy(&object());
      return;
    }
  }
  object().keepOnSceneLoad = true;
}

}  // namespace horde
