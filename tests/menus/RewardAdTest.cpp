// Advertisements and their cooldown: a watched reward grants one box and restarts the
// cooldown, a failed rewarded load is tried again with one load in flight, a shown
// full-screen advertisement is no longer counted as loaded, and the cooldown's time
// left never exceeds its length.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "menus/RewardAdManager.h"
#include "menus/TimerAdLoader.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Store.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/AdvertisingService.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"

namespace horde {
namespace {

struct Launch {
  Engine engine;
  HeadlessBackend backend{engine};
  GameManager* gm = nullptr;
  Launch() {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(0.1);
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
  }
  RewardAdManager& ads() const { return *gm->AdManager.get(); }
  TimerAdLoader& timer() const { return *gm->timerLoader.get(); }
};

class RewardAdTest : public ::testing::Test {
 protected:
  LocalAdvertisingService& Install() {
    auto owned = std::make_unique<LocalAdvertisingService>();
    service_ = owned.get();
    AdvertisingService::Set(std::move(owned));
    return *service_;
  }
  void TearDown() override {
    AdvertisingService::Set(std::make_unique<LocalAdvertisingService>());
    SetUtcClockForTests({});
  }
  LocalAdvertisingService* service_ = nullptr;
  TempProfileFolder profile_{"ads"};
};

// Two rewards watched in a row each grant a box and restart the cooldown; the offer
// needs a loaded advertisement and a stopped cooldown.
TEST_F(RewardAdTest, WatchedRewardGrantsABoxAndStartsTheCooldown) {
  Install();
  Launch game;
  GameManager& gm = *game.gm;
  ASSERT_TRUE(game.ads().isInitialized);
  ASSERT_TRUE(game.ads().adLoaded);
  for (int32_t boxes : {2, 3}) {
    game.timer().StopTimer();
    gm.WatchAdReward();
    game.engine.Advance(0.1);
    EXPECT_EQ(gm.totalLootBox, boxes);
    EXPECT_FALSE(game.timer().TimerStopped());
    EXPECT_TRUE(game.ads().adLoaded) << "a new advertisement is loaded after the close";
  }
  gm.totalLootBox = 0;
  gm.PressLootBoxFromMenu();  // cooldown running: refused
  EXPECT_FALSE(gm.LootBoxRewardAdPanel && gm.LootBoxRewardAdPanel->activeSelf());
}

// A failed rewarded load must be tried again later, never two loads of a kind at once.
TEST_F(RewardAdTest, FailedRewardedLoadIsRetried) {
  LocalAdvertisingService& service = Install();
  service.answers().load = ServiceMode::Fail;
  Launch game;
  game.engine.Advance(0.2);
  EXPECT_FALSE(game.ads().adLoaded);
  const int loads = service.loads();
  game.ads().LoadRewardedAd();
  game.ads().LoadRewardedAd();
  EXPECT_LE(service.loads(), loads + 1);
  service.answers().load = ServiceMode::Succeed;
  game.engine.Advance(RewardAdManager::kRetryLoadSeconds + 1);
  EXPECT_TRUE(game.ads().adLoaded);
  EXPECT_TRUE(game.ads().interstitialAdLoaded);
}

// After a full-screen advertisement closes it is no longer counted as loaded until
// its replacement arrives.
TEST_F(RewardAdTest, ShownFullScreenAdIsNotLoadedAnyMore) {
  LocalAdvertisingService& service = Install();
  Launch game;
  ASSERT_TRUE(game.ads().interstitialAdLoaded);
  service.answers().load = ServiceMode::NeverReady;
  game.ads().ShowInterstitialAd();
  game.engine.Advance(0.2);
  EXPECT_FALSE(game.ads().interstitialAdLoaded);
  EXPECT_TRUE(game.ads().interstitialLoadInFlight());
}

// A clock set back during the cooldown never shows more than the cooldown's length.
TEST_F(RewardAdTest, CooldownLeftStaysWithinItsLength) {
  Install();
  int64_t now = AddMinutes(0, 60 * 24 * 365 * 2000LL);
  SetUtcClockForTests([&] { return now; });
  Launch game;
  TimerAdLoader& timer = game.timer();
  timer.ResetTimer();
  EXPECT_FLOAT_EQ(timer.RemainingSeconds(), 60.0f);
  now -= 30 * kTicksPerMinute;  // clock set back half an hour
  EXPECT_FLOAT_EQ(timer.RemainingSeconds(), 60.0f);
  now += 30 * kTicksPerMinute + 45 * kTicksPerSecond;
  EXPECT_FLOAT_EQ(timer.RemainingSeconds(), 15.0f);
  timer.StopTimer();
  EXPECT_FLOAT_EQ(timer.RemainingSeconds(), 0.0f);
}

}  // namespace
}  // namespace horde
