// The advertising manager: exists once while the game runs (a second copy removes its
// own object) and outlives scene changes. Starts the advertising service, keeps one
// rewarded and one full-screen advertisement loaded (unit identifiers from the
// service settings) and sends a watched reward to GameManager::AddLootBoxFromReward.
// At most one load of each kind is in flight; a failed load is tried again after
// kRetryLoadSeconds of real time. Every notice arrives on the main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/services/AdvertisingService.h"

namespace horde {

class GameManager;

class RewardAdManager : public Component {
 public:
  static constexpr float kRetryLoadSeconds = 30.0f;  // real time before a failed load is tried again

  void Created() override;
  void Started() override;
  void Destroyed() override;

  std::string rewardedAdUnitId;      // from the service settings when empty at the start
  std::string interstitialAdUnitId;
  bool isInitialized = false;
  bool adLoaded = false;  // a rewarded advertisement is loaded and unused
  bool interstitialAdLoaded = false;
  Handle<GameManager> manager;  // found by its tag when not set
  // Raised after each granted reward.
  static inline std::function<void()> OnAdRewardEarned;

  void InitializeAds();
  // Shows the loaded rewarded advertisement; its reward grants a loot box. Starts a
  // load when none is ready.
  void ShowRewardedAdIfAvailable();
  // Shows the loaded full-screen advertisement, or starts a load when none is ready.
  void ShowInterstitialAd();
  void LoadRewardedAd();
  void LoadInterstitialAd();

  void HandleRewardedAdOpening();
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(double amount, const std::string& type);

  bool rewardedLoadInFlight() const { return rewardedLoading_; }
  bool interstitialLoadInFlight() const { return interstitialLoading_; }

 private:
  void Release(std::shared_ptr<Advertisement>& ad);
  void RetryLater(void (RewardAdManager::*load)());

  std::shared_ptr<Advertisement> rewardedAd, interstitialAd;
  bool rewardedLoading_ = false, interstitialLoading_ = false;
  bool duplicate_ = false;
};

}  // namespace horde
