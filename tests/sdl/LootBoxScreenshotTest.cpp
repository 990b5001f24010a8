// The loot box screen and the free box seen through screenshots at 1280 x 720 and
// 1920 x 1080 (and a 19.5:9 phone): the closed box, the reel of seven cells come to rest, the revealed reward, the
// advertisement offer, the free-box button with its cooldown and a notice; every
// text legible in all seven languages, shots in English and French (the longest).
// Set HORDE_KEEP_SHOTS to a folder to keep the shots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.h"
#include "menus/TimerAdLoader.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"
#include "tests/support/MenuShotTest.h"

namespace horde {
namespace {

constexpr int kEnglish = 0, kFrench = 6;
// From the press of open: the reel has stopped (1.55 + 5 s) and the reward is not yet shown.
constexpr double kReelStoppedSeconds = 6.8, kRevealedSeconds = 7.6;

struct Shot {
  const char* name;
  void (*open)(GameManager&);  // from the main menu (a plain function: GCC's vptr check misreads member pointers)
  double seconds;              // played after it before the look
  // The panels whose texts are looked at (what lies behind is dimmed); none: all.
  std::vector<Object*> (*roots)(GameManager&);
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

class LootBoxScreenshotTest : public MenuShotTest<Shot> {
 protected:
  LootBoxScreenshotTest() : MenuShotTest("loot-box-shot", "horde loot box") {}
  void TearDown() override { Time::SetTimeScale(1); }
};

// Fault guarded: a cell, its amount, the counters, the offer's question or the
// cooldown's time off the screen, out of their frames or over each other.
TEST_P(LootBoxScreenshotTest, LegibleInEveryLanguage) {
  const auto& [size, shot] = GetParam();
  shot.open(*gm);
  engine.Advance(shot.seconds, kScreenFrame);  // the reel's frames as a player sees them
  Time::SetTimeScale(0);  // the scene stands still while each language is looked at
  const std::string stem = ShotStem(shot.name, size);
  const std::vector<Object*> roots = shot.roots ? shot.roots(*gm) : std::vector<Object*>{};
  EachLanguage(kScreenLanguages, [&](const std::string& inLanguage) {
    Run(0.1);
    Draw();
    ExpectMetaTextsLegible(stem + inLanguage, roots);
    if (gm->language == kFrench) ExpectSeenAndNew(Shoot(stem + "-fr"), stem + " in French");
  });
  ASSERT_EQ(gm->language, kEnglish);
  ExpectSeenAndNew(Shoot(stem + "-en"), stem + " in English");
}

void OpenBox(GameManager& g) {
  g.PressLootBoxFromMenu();
  g.PressOpenLootBox();
}

std::vector<Object*> LootBoxScreen(GameManager& g) {
  return {g.OpenLootBoxPanel.get(), g.Show_Gems.get(), g.Show_LootBox.get()};
}
std::vector<Object*> AdOffer(GameManager& g) { return {g.LootBoxRewardAdPanel.get()}; }
std::vector<Object*> BoostNotice(GameManager& g) { return {g.NextRunBoosterStarterPanel.get()}; }

INSTANTIATE_TEST_SUITE_P(
    Screens, LootBoxScreenshotTest,
    ::testing::Combine(::testing::Values(ShotSize{1280, 720}, ShotSize{1920, 1080}, ShotSize{2340, 1080}),
                       ::testing::Values(Shot{"BoxClosed", [](GameManager& g) { g.PressLootBoxFromMenu(); }, 0.1, LootBoxScreen},
                                         Shot{"ReelStopped", OpenBox, kReelStoppedSeconds, LootBoxScreen},
                                         Shot{"RewardRevealed", OpenBox, kRevealedSeconds, LootBoxScreen},
                                         Shot{"AdOffer", [](GameManager& g) { g.PressWatchRewardAdMenu(); }, 0.1, AdOffer},
                                         Shot{"FreeBoxCooldown",
                                              [](GameManager& g) { g.AddLootBoxFromReward(); g.PressCloseLootBoxReceivedPanel(); },
                                              2.5, nullptr},
                                         Shot{"StarterBoostNotice", [](GameManager& g) { g.AddBoosterAtRunStart(1); }, 0.1, BoostNotice})),
    [](const auto& info) { return ShotCaseName(info); });

}  // namespace
}  // namespace horde
