#include "menus/RewardAdManager.h"

#include "core/GameManager.h"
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

void RewardAdManager::ShowRewardedAdIfAvailable() {
  if (!adLoaded || !rewardedAd_ || !rewardedAd_->CanShowAd()) return;
  std::shared_ptr<Advertisement> ad = std::move(rewardedAd_);
  adLoaded = false;  // one view per load
  ad->Show([this](const AdReward&) {
    Object* manager = engine().FindWithTag("manager");
    if (GameManager* gm = manager ? manager->GetComponent<GameManager>() : nullptr) gm->AddLootBoxFromReward();
  });
}

}  // namespace horde
