// The run's end panels on the screen fader, seen through screenshots of the windowed
// game: each panel at 1280 x 720 (in all seven languages), 1920 x 1080 and a 19.5:9
// phone screen, with one to four players: every text inside the screen and inside its
// own rectangle, no two texts and no picture over each other, every text large enough
// to read, and the panel's title drawn in its colour.
// Set HORDE_KEEP_SHOTS to a folder to keep the screenshots for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/Item.h"
#include "core/ItemCatalogue.h"
#include "core/LocalizationManager.h"
#include "run/BlackfaderScript.h"
#include "tests/support/ScreenCheck.h"
#include "world/MapManager.h"

namespace horde {
namespace {

class RunPanelsScreenshotTest : public ScreenTest<::testing::TestWithParam<ScreenParam>> {
 protected:
  RunPanelsScreenshotTest() : ScreenTest("panels-shot") {}
  void SetUp() override {
    if (!OpenWindowWithRun(GetParam(), "horde panels", 1.0)) return;
    fader = gm->BackfaderTransition->GetComponent<BlackfaderScript>();
    ASSERT_NE(fader, nullptr);
  }
  std::string Shoot(const std::string& name) { return ScreenTest::Shoot(name + "-" + ScreenName(GetParam(), false)); }
  // The fader's texts drawn in the last frame, each fitting its rectangle and the
  // screen, none over another, none too small, no picture of the fader over one.
  void ExpectFaderTextsLegible(const std::string& what) {
    auto onFader = [](const Object* o) { return o->GetComponentInParent<BlackfaderScript>() != nullptr; };
    ExpectTextsLegible(what, {.take = [&](const UiDrawItem& t) { return onFader(t.object); },
                              .least = 3,
                              .covers = [&](const UiDrawItem& picture, const UiDrawItem&) { return onFader(picture.object); }});
  }
  // The panel laid out legibly (in every language on the 16:9 screen, whose canvas is
  // the narrowest; in English on the others); then a shot in English with its title drawn.
  void CheckPanel(const std::string& name, int titleChild) {
    EachLanguage(GetParam().allLanguages ? kScreenLanguages : 1, [&](const std::string& inLanguage) {
      Draw();
      ExpectFaderTextsLegible(name + inLanguage);
    });
    const std::string file = Shoot(name);
    Object* title = gm->BackfaderTransition->GetChild(titleChild);
    const UiDrawItem* drawn = backend->lastUiList().Find(title);
    ASSERT_NE(drawn, nullptr);
    ScreenPicture shot;
    ASSERT_TRUE(shot.Load(file));
    EXPECT_GT(shot.PixelsNear(drawn->screenRect, title->GetComponent<Text>()->color), 200) << name << " title";
  }

  BlackfaderScript* fader = nullptr;
};

// Fault guarded: a lose panel whose texts run off a small or a phone screen, sit
// on each other, overflow in a longer language, or are too small to read.
TEST_P(RunPanelsScreenshotTest, LosePanel) {
  gm->mapManager->totalEssenceCollectedUponLevelUp = 12345.5f;
  fader->ShowLosePanel(0);
  Object* gems = gm->BackfaderTransition->GetChild(BlackfaderScript::kGemsChild);
  gems->SetActive(true);
  gems->GetChild(0)->GetComponent<Text>()->SetText("+300");
  Run(0.7);
  CheckPanel("lose", BlackfaderScript::kLoseChild);
}

// Fault guarded: the same for the win panel with every part it can show: the
// golden pin with its name and tooltip, and the gem reward.
TEST_P(RunPanelsScreenshotTest, WinPanel) {
  gm->mapManager->totalEssenceCollectedUponLevelUp = 98765;
  fader->ShowWinPanel(0);
  Object* root = gm->BackfaderTransition.get();
  Object* pin = root->GetChild(BlackfaderScript::kGoldenPinChild);
  pin->SetActive(true);
  pin->GetChild(0)->GetComponent<Text>()->SetText(Translate(Item(ItemCatalogue::kFirstGoldenPin).Name));
  gm->SetGoldenPinStats(pin->GetChild(2), Item(ItemCatalogue::kFirstGoldenPin + CharacterTable::kLastAnimal));  // four lines
  Object* gems = root->GetChild(BlackfaderScript::kGemsChild);
  gems->SetActive(true);
  gems->GetChild(0)->GetComponent<Text>()->SetText("+1200");
  Run(0.7);
  CheckPanel("win", BlackfaderScript::kWinChild);
}

INSTANTIATE_TEST_SUITE_P(Screens, RunPanelsScreenshotTest,
                         ::testing::Values(ScreenParam{1280, 720, "sheep:keyboard", true},
                                           ScreenParam{1920, 1080, "sheep:keyboard,wolf:gamepad,duck:gamepad,pig:gamepad", false},
                                           ScreenParam{2340, 1080, "rabbit:touch,wolf:gamepad", false}),
                         [](const auto& info) { return ScreenName(info.param, false); });

}  // namespace
}  // namespace horde
