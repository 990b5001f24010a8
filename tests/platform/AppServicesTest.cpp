// Application and screen settings on the headless platform, the outside-service
// settings, and the local stand-ins of the advertising and games services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdvertisingService.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace horde {
namespace {

using Request = BasicAppPlatform::Request;

class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdvertisingService::Set(std::make_unique<LocalAdvertisingService>());
    GamesService::Set(std::make_unique<LocalGamesService>());
  }
  void TearDown() override {
    AdvertisingService::Set(nullptr);
    GamesService::Set(nullptr);
  }
  LocalAdvertisingService& ads() { return static_cast<LocalAdvertisingService&>(AdvertisingService::Get()); }
  LocalGamesService& games() { return static_cast<LocalGamesService&>(GamesService::Get()); }

  Engine engine;
  HeadlessBackend backend{engine};
};

// Fault guarded: the options screen applies settings through the platform; every
// request must reach it (with bad values mended), and reads must report the
// platform's display.
TEST_F(AppServicesTest, AppAndScreenRequestsAreRecorded) {
  HeadlessApp& app = backend.app();
  EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));
  EXPECT_EQ(Screen::resolutions().size(), 3u);
  EXPECT_EQ(Application::systemLanguage(), "en");
  app.mutableState().systemLanguage = "zh-Hans";
  EXPECT_EQ(Application::systemLanguage(), "zh-Hans");

  Application::SetTargetFrameRate(60);
  Screen::SetVSyncCount(7);
  Application::SetRunInBackground(true);
  Screen::SetFullScreen(true);
  Screen::SetSleepTimeout(kSleepNeverSleep);
  Screen::SetResolution(1280, 720, FullScreenMode::Windowed);
  Screen::SetResolution(0, 720, FullScreenMode::Windowed);  // ignored with a warning
  Cursor::SetLockState(CursorLockMode::Confined);
  Cursor::SetVisible(false);
  {
    log::Capture logs;
    EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "OpenURL"));
  }
  EXPECT_TRUE(Application::OpenURL("https://example.com/store"));
  Application::Quit();

  const std::vector<Request> expected = {Request::TargetFrameRate, Request::VSyncCount, Request::RunInBackground,
                                         Request::FullScreenMode,  Request::SleepTimeout, Request::Resolution,
                                         Request::CursorLock,      Request::CursorVisible, Request::OpenURL,
                                         Request::Quit};
  ASSERT_EQ(app.requests().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(app.requests()[i].what, expected[i]) << i;
  EXPECT_EQ(Screen::vSyncCount(), 4);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(Application::runInBackground());
  EXPECT_EQ(Screen::sleepTimeout(), kSleepNeverSleep);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FALSE(Screen::fullScreen());  // the later resolution request asked for a window
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
  EXPECT_FALSE(Cursor::visible());
  EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"https://example.com/store"});
  EXPECT_TRUE(Application::quitRequested());
}

// Fault guarded: unit and achievement identifiers come from the data file; a bad
// file must leave the defaults rather than half-read values.
TEST_F(AppServicesTest, ServiceSettingsComeFromDataWithSafeFallbacks) {
  ServiceSettings s = LoadServiceSettings();
  EXPECT_FALSE(s.storeUrl.empty());
  EXPECT_FALSE(s.advertising.rewardedUnitId.empty());
  EXPECT_NE(s.advertising.rewardedUnitId, s.advertising.fullScreenUnitId);
  EXPECT_EQ(s.achievements.size(), 52u);
  EXPECT_NE(s.AchievementId("achievement_delicious"), "achievement_delicious");
  {
    log::Capture logs;
    EXPECT_EQ(s.AchievementId("achievement_unknown"), "achievement_unknown");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "achievement_unknown"));
  }

  const char* bad[] = {"{not json", "[1, 2]", R"({"storeUrl": 5, "advertising": {"gameId": "x"}})",
                       R"({"advertising": {"rewardedUnitId": "r", "testMode": "yes"}})",
                       R"({"achievements": {"a": 1}})"};
  for (const char* text : bad) {
    log::Capture logs;
    ServiceSettings d;
    EXPECT_FALSE(ParseServiceSettings(text, d)) << text;
    EXPECT_EQ(d.advertising.rewardedUnitId, AdvertisingSettings{}.rewardedUnitId) << text;
    EXPECT_EQ(d.advertising.gameId, AdvertisingSettings{}.gameId) << text;
    EXPECT_EQ(logs.Count(LogLevel::Error), 1) << text;
  }
  ServiceSettings partial;
  ASSERT_TRUE(ParseServiceSettings(R"({"advertising": {"rewardedUnitId": "r1"}})", partial));
  EXPECT_EQ(partial.advertising.rewardedUnitId, "r1");
  EXPECT_EQ(partial.advertising.fullScreenUnitId, AdvertisingSettings{}.fullScreenUnitId);
}

// A stand-in for the game's advertising manager: its state is what a failure
// must leave alone.
class AdUser : public Component {
 public:
  bool initialized = false;
  std::shared_ptr<Advertisement> ad;
  int lootBoxes = 0;
  std::vector<std::string> notices;

  void Init() {
    AdvertisingService::Get().Initialize({}, [this](const AdInitStatus& st) {
      notices.push_back(st.success ? "initialized" : "init failed");
      initialized = st.success;
    }, this);
  }
  void Load() {
    AdvertisingService::Get().Load(AdFormat::Rewarded, "rewarded-unit",
                                   [this](std::shared_ptr<Advertisement> a, const AdError* e) {
      if (e) {
        notices.push_back("load failed: " + e->message);
        return;
      }
      ad = std::move(a);
      ad->SetOwner(this);
      ad->onOpened = [this] { notices.push_back("opened"); };
      ad->onClosed = [this] { notices.push_back("closed"); };
      ad->onFailedToShow = [this](const AdError& err) { notices.push_back("show failed: " + err.message); };
      notices.push_back("loaded");
    }, this);
  }
  void Show() {
    ad->Show([this](const AdReward& r) {
      notices.push_back("reward");
      lootBoxes += static_cast<int>(r.amount);
    });
  }
};

// Fault guarded: notices that arrive inside the request (or on another thread)
// run game code in the middle of the caller; every notice must wait for the main
// loop's pump, in order.
TEST_F(AppServicesTest, AdNoticesArriveOnTheMainLoopInOrder) {
  auto* user = engine.CreateObject("ads")->AddComponent<AdUser>();
  user->Init();
  EXPECT_TRUE(user->notices.empty());
  EXPECT_FALSE(ads().initialized());
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(user->notices, std::vector<std::string>{"initialized"});

  user->Load();
  EXPECT_EQ(user->ad, nullptr);
  engine.Frame(1.0 / 60.0);
  ASSERT_NE(user->ad, nullptr);
  EXPECT_TRUE(user->ad->CanShowAd());

  user->Show();
  EXPECT_EQ(user->lootBoxes, 0);
  EXPECT_FALSE(user->ad->CanShowAd());
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(user->notices,
            (std::vector<std::string>{"initialized", "loaded", "opened", "reward", "closed"}));
  EXPECT_EQ(user->lootBoxes, 1);

  user->Show();  // shown already: a failure notice, no reward
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(user->notices.back().rfind("show failed", 0), 0u);
  EXPECT_EQ(user->lootBoxes, 1);
}

// Fault guarded: a failing or silent service must never grant a reward or mark
// anything ready; the caller gets the failure notice and nothing else.
TEST_F(AppServicesTest, FailingOrSilentAdStandInChangesNothing) {
  auto* user = engine.CreateObject("ads")->AddComponent<AdUser>();
  ads().answers().initialize = ServiceMode::Fail;
  user->Init();
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(user->notices, std::vector<std::string>{"init failed"});
  EXPECT_FALSE(ads().initialized());
  user->Load();  // not initialized
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(user->notices.back().rfind("load failed", 0), 0u);
  EXPECT_EQ(user->ad, nullptr);

  ads().answers().initialize = ServiceMode::Succeed;
  ads().answers().show = ServiceMode::Fail;
  user->Init();
  user->Load();  // asked before the initialization answer: fails too
  engine.Frame(1.0 / 60.0);
  user->Load();
  engine.Frame(1.0 / 60.0);
  ASSERT_NE(user->ad, nullptr);
  user->Show();
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(user->notices.back(), "show failed: the local stand-in is set to fail");
  EXPECT_EQ(user->lootBoxes, 0);

  user->notices.clear();
  user->ad = nullptr;
  ads().answers().load = ServiceMode::NeverReady;
  user->Load();
  engine.Advance(5.0);
  EXPECT_TRUE(user->notices.empty());
  EXPECT_EQ(user->ad, nullptr);
  EXPECT_EQ(backend.services().pending(), 0u);
}

// Fault guarded: a notice for a manager destroyed (or an ad released) in the
// meantime must be dropped, never run on a dead object.
TEST_F(AppServicesTest, NoticesForDestroyedOwnersAndReleasedAdsAreDropped) {
  auto* user = engine.CreateObject("ads")->AddComponent<AdUser>();
  user->Init();
  engine.Frame(1.0 / 60.0);
  user->Load();
  engine.Frame(1.0 / 60.0);
  ASSERT_NE(user->ad, nullptr);
  std::shared_ptr<Advertisement> ad = user->ad;
  int opened = 0;
  ad->onOpened = [&] { ++opened; };
  ad->Show();
  ad->Destroy();
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(opened, 0);

  int answered = 0;
  AdvertisingService::Get().Load(AdFormat::FullScreen, "fs", [&](auto, const AdError*) { ++answered; }, user);
  engine.Destroy(&user->object());
  engine.Frame(1.0 / 60.0);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(answered, 0);
}

// Fault guarded: achievements reported before sign-in or to a failing service
// must not count as unlocked; answers come on the main loop after the latency.
TEST_F(AppServicesTest, GamesStandInSignsInReportsAndFailsWithoutEffect) {
  LocalGamesService& g = games();
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  g.UnlockAchievement("horde.delicious", record);  // not signed in
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(g.Progress("horde.delicious"), 0.0);

  g.answers().latency = 0.5f;
  SignInStatus status = SignInStatus::InternalError;
  bool answered = false;
  g.SignIn([&](SignInStatus s) { status = s; answered = true; });
  engine.Advance(0.25);
  EXPECT_FALSE(answered);
  engine.Advance(0.5);
  ASSERT_TRUE(answered);
  EXPECT_EQ(status, SignInStatus::Success);
  EXPECT_EQ(SignInStatusName(status), "Success");
  EXPECT_TRUE(g.isSignedIn());
  EXPECT_EQ(g.playerId(), "local-player");

  g.answers().latency = 0;
  g.UnlockAchievement("horde.delicious", record);
  g.IncrementAchievement("horde.junkie", 3, record);
  g.IncrementAchievement("horde.junkie", 2, record);
  EXPECT_EQ(g.Progress("horde.delicious"), 0.0);  // not before the answer
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(g.Progress("horde.delicious"), GamesService::kFullProgress);
  EXPECT_EQ(g.Steps("horde.junkie"), 5);

  g.answers().report = ServiceMode::Fail;
  g.UnlockAchievement("horde.lucky", record);
  g.IncrementAchievement("horde.junkie", 4, record);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, false, false}));
  EXPECT_EQ(g.Progress("horde.lucky"), 0.0);
  EXPECT_EQ(g.Steps("horde.junkie"), 5);

  LocalGamesService fresh;
  fresh.answers().signIn = ServiceMode::Fail;
  fresh.SignIn([&](SignInStatus s) { status = s; });
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(status, SignInStatus::Canceled);
  EXPECT_FALSE(fresh.isSignedIn());
  EXPECT_TRUE(fresh.playerName().empty());
}

}  // namespace
}  // namespace horde
