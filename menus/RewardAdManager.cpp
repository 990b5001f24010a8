/*
 * Keeps one rewarded and one full-screen advertisement loaded and shows them on request. Once the
 * service reports back from initialisation, both kinds are loaded; closing an ad or failing to
 * show it starts the next load, and a failed load is tried again later. The loading flags allow
 * one load per kind, while the loaded flags tell the show methods whether an ad can be used. An
 * earned reward adds a loot box through the game manager and then informs OnAdRewardEarned.
 */
#include "menus/RewardAdManager.h"

#include <utility>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

namespace horde {

void RewardAdManager::Created() {
  // Only a copy that already persists across scenes counts as the original, so the newcomer is the
  // one to go. Inactive objects are searched too. The flag is needed besides Destroy so that
  // Started doesn't initialise advertising for a copy on its way out.
  for (Object* root : engine().roots()) {
    RewardAdManager* other = root->GetComponentInChildren<RewardAdManager>(true);
    if (other && other != this && other->object().keepOnSceneLoad) {
      duplicate_ = true;
      engine().Destroy(&object());
      return;
    }
  }
  object().keepOnSceneLoad = true;
}

void RewardAdManager::Started() {
  if (duplicate_) return;
  InitializeAds();
}

void RewardAdManager::Destroyed() {
  Release(rewardedAd);
  Release(interstitialAd);
}

// Takes the pointer by reference, so the member itself is empty afterwards; an empty one is
// accepted.
void RewardAdManager::Release(std::shared_ptr<Advertisement>& ad) {
  if (ad) ad->Destroy();
  ad.reset();
}

void RewardAdManager::InitializeAds() {
  const AdvertisingSettings settings = LoadServiceSettings().advertising;
  // Unit ids already set on the component win over those from the settings.
  if (rewardedAdUnitId.empty()) rewardedAdUnitId = settings.rewardedUnitId;
  if (interstitialAdUnitId.empty()) interstitialAdUnitId = settings.fullScreenUnitId;
  AdvertisingService::Get().Initialize(
      settings,
      [this](const AdInitStatus& status) {
        log::Message("RewardAdManager: advertising service initialised: {} {}", status.success, status.message);
        isInitialized = true;
        LoadRewardedAd();
        LoadInterstitialAd();
      },
      this);
}

void RewardAdManager::LoadRewardedAd() {
  if (rewardedLoading_) return;  // one load of a kind at a time
  Release(rewardedAd);
  adLoaded = false;
  rewardedLoading_ = true;
  AdvertisingService::Get().Load(
      AdFormat::Rewarded, rewardedAdUnitId,
      [this](std::shared_ptr<Advertisement> ad, const AdError* error) {
        // Cleared before anything else: with the flag still set, the retry and every later load
        // would return at once.
        rewardedLoading_ = false;
        if (error || !ad) {
          adLoaded = false;
          log::Error("Rewarded ad failed to load: {}", error ? error->message : "no advertisement");
          RetryLater(&RewardAdManager::LoadRewardedAd);
          return;
        }
        log::Message("Rewarded ad loaded successfully.");
        rewardedAd = std::move(ad);
        // The handlers are attached before adLoaded turns true, so an ad offered for showing
        // already has its close and failure handling.
        rewardedAd->SetOwner(this);
        rewardedAd->onOpened = [this] { HandleRewardedAdOpening(); };
        rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
        rewardedAd->onFailedToShow = [this](const AdError& e) { HandleRewardedAdFailedToShow(e); };
        adLoaded = true;
      },
      this);
}

void RewardAdManager::LoadInterstitialAd() {
  if (interstitialLoading_) return;
  Release(interstitialAd);
  interstitialAdLoaded = false;
  interstitialLoading_ = true;
  AdvertisingService::Get().Load(
      AdFormat::FullScreen, interstitialAdUnitId,
      [this](std::shared_ptr<Advertisement> ad, const AdError* error) {
        interstitialLoading_ = false;
        if (error || !ad) {
          interstitialAdLoaded = false;
          log::Error("Interstitial failed to load: {}", error ? error->message : "no advertisement");
          RetryLater(&RewardAdManager::LoadInterstitialAd);
          return;
        }
        log::Message("Interstitial Ad loaded");
        interstitialAd = std::move(ad);
        interstitialAd->SetOwner(this);
        interstitialAd->onOpened = [] { log::Message("Interstitial opened"); };
        interstitialAd->onClosed = [this] {
          log::Message("Interstitial closed");
          interstitialAdLoaded = false;  // shown: the next request waits for the new load
          LoadInterstitialAd();
        };
        interstitialAd->onFailedToShow = [this](const AdError& e) {
          log::Error("Interstitial failed to show: {}", e.message);
          interstitialAdLoaded = false;
          LoadInterstitialAd();
        };
        interstitialAdLoaded = true;
      },
      this);
}

// Takes the load method as a pointer, so both kinds share one delay. Each failed attempt schedules
// another, which repeats until a load succeeds.
void RewardAdManager::RetryLater(void (RewardAdManager::*load)()) {
  ServiceQueue::Deliver([this, load] { (this->*load)(); }, this, kRetryLoadSeconds);
}

void RewardAdManager::ShowRewardedAdIfAvailable() {
  if (!isInitialized) {
    log::Warning("RewardAdManager: the advertising service is not initialised yet");
    return;
  }
  if (rewardedAd && adLoaded && rewardedAd->CanShowAd()) {
    rewardedAd->Show([this](const AdReward& r) { HandleUserEarnedReward(r.amount, r.type); });
    return;
  }
  // The request isn't remembered: the load only prepares an ad, and the caller has to ask again to
  // see it. During a running load the call below does nothing.
  log::Warning("Ad not ready (null, not loaded, or invalid). Loading now...");
  LoadRewardedAd();
}

void RewardAdManager::ShowInterstitialAd() {
  if (!isInitialized) {
    log::Warning("RewardAdManager: the advertising service is not initialised yet");
    return;
  }
  if (interstitialAd && interstitialAdLoaded && interstitialAd->CanShowAd()) {
    interstitialAd->Show();
    return;
  }
  log::Message("Interstitial not ready - loading now...");
  LoadInterstitialAd();
}

void RewardAdManager::HandleRewardedAdOpening() { log::Message("Rewarded ad opening."); }

void RewardAdManager::HandleRewardedAdClosed() {
  log::Message("Rewarded ad closed.");
  adLoaded = false;
  LoadRewardedAd();
}

void RewardAdManager::HandleRewardedAdFailedToShow(const AdError& error) {
  log::Error("Rewarded ad failed to show: {}", error.message);
  adLoaded = false;
  LoadRewardedAd();
}

void RewardAdManager::HandleUserEarnedReward(double amount, const std::string& type) {
  log::Message("User earned reward: {} {}", amount, type);
  adLoaded = false;  // this view is spent
  // Looks the manager up by tag only while the handle is empty. Amount and type are merely logged,
  // so a view gives one AddLootBoxFromReward call whatever they say. OnAdRewardEarned runs after
  // it, and even when no manager was found.
  if (!manager)
    if (Object* o = engine().FindWithTag("manager")) manager = o->GetComponent<GameManager>();
  if (GameManager* gm = manager.get()) gm->AddLootBoxFromReward();
  if (OnAdRewardEarned) OnAdRewardEarned();
}

}  // namespace horde
