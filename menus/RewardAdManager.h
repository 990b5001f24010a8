// The advertising manager: exists once while the game runs (a second copy removes its
// own object) and outlives scene changes. Keeps the load state of one rewarded and one
// full-screen advertisement; a watched reward goes to GameManager::AddLootBoxFromReward.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/services/AdvertisingService.h"

namespace horde {

class RewardAdManager : public Component {
 public:
  void Created() override;

  std::string rewardedAdUnitId = "horde-rewarded";
  std::string interstitialAdUnitId = "horde-interstitial";
  bool isInitialized = false;
  bool adLoaded = false;  // a rewarded advertisement is loaded and unused
  bool interstitialAdLoaded = false;

  // Shows the loaded rewarded advertisement; its reward grants a loot box. Nothing
  // when none is loaded.
  void ShowRewardedAdIfAvailable();

 protected:
  std::shared_ptr<Advertisement> rewardedAd_;
};

}  // namespace horde
