// The screen fader of the scene "gameplay": its fades in real time (the game may
// stand still), the children each operation shows, the final-essence text, and the
// group fade of the horror filter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiText.h"
#include "run/BlackfaderScript.h"
#include "scenes/GameplayScene.h"
#include "tests/support/TempProfileFolder.h"
#include "world/MapManager.h"

namespace horde {
namespace {

constexpr double kFrame = 1.0 / 60.0;
using BF = BlackfaderScript;

class ScreenFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameplayScene(engine);
    engine.LoadScene("gameplay");
    engine.Advance(1.0);  // past the start-up fade
    gm = engine.FindWithTag("manager")->GetComponent<GameManager>();
    gm->language = 0;
    gm->CheckLanguage();
    fader = gm->BackfaderTransition.get();
    ASSERT_NE(fader, nullptr);
    script = fader->GetComponent<BlackfaderScript>();
    group = fader->GetComponent<CanvasGroup>();
    ASSERT_TRUE(script && group);
  }
  bool Shown(int child) const { return fader->GetChild(child)->activeSelf(); }
  void Run(double seconds) { engine.Advance(seconds, kFrame); }

  TempProfileFolder profile{"fader"};
  Engine engine;
  GameManager* gm = nullptr;
  Object* fader = nullptr;
  BlackfaderScript* script = nullptr;
  CanvasGroup* group = nullptr;
};

// Fault guarded: fades that stand still with the game (the level-up and win panels
// stop it), last the wrong time or never switch the fader off again.
TEST_F(ScreenFaderTest, FadesKeepTheirTimesAtTimeScaleZero) {
  struct Sample {
    double at;       // real seconds after the call
    float minAlpha, maxAlpha;
    bool on;         // the fader object
  };
  struct Case {
    const char* name;
    void (*call)(BF&, float);
    float waitTime;
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      // The run start's cover: black from 0.5 s, held until 2.0 s, clear at 2.5 s.
      {"in and out", [](BF& f, float w) { f.ShowBlackfaderInAndOut(w); }, 1.5f,
       {{0.25, 0.4f, 0.6f, true}, {0.55, 1, 1, true}, {1.9, 1, 1, true}, {2.25, 0.4f, 0.6f, true},
        {2.6, 0, 0, false}}},
      // The start-up fade lasts fadeDuration, not the 1 its caller passes.
      {"start-up", [](BF& f, float w) { f.ShowBlackfaderOut(w); }, 1.0f, {{0.25, 0.4f, 0.6f, true}, {0.6, 0, 0, false}}},
      // An end panel waits unseen, fades in and stays.
      {"lose", [](BF& f, float w) { f.ShowLosePanel(w); }, 1.5f,
       {{1.4, 0, 0, true}, {1.75, 0.4f, 0.6f, true}, {2.1, 1, 1, true}, {5.0, 1, 1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(0);
    c.call(*script, c.waitTime);
    double now = 0;
    for (const Sample& s : c.samples) {
      Run(s.at - now);
      now = s.at;
      EXPECT_EQ(fader->activeSelf(), s.on) << "at " << s.at;
      if (s.on) {
        EXPECT_GE(group->alpha, s.minAlpha) << "at " << s.at;
        EXPECT_LE(group->alpha, s.maxAlpha) << "at " << s.at;
      }
    }
    script->RemoveAllPanel(1.5f);
    Run(0.6);
    EXPECT_FALSE(fader->activeSelf());
  }
}

// Fault guarded: the wrong panel parts on screen (the win title on a loss, the black
// cover over an end panel) and a final essence without its fraction or its label.
TEST_F(ScreenFaderTest, EndPanelsShowTheirPartsAndTheFinalEssence) {
  gm->mapManager->totalEssenceCollectedUponLevelUp = 1234.5f;
  struct Case {
    void (*call)(BF&, float);
    bool lose, win;
  };
  const Case cases[] = {{[](BF& f, float w) { f.ShowLosePanel(w); }, true, false},
                        {[](BF& f, float w) { f.ShowWinPanel(w); }, false, true}};
  for (const Case& c : cases) {
    c.call(*script, 0);
    EXPECT_FALSE(Shown(BF::kCoverChild));
    EXPECT_EQ(Shown(BF::kLoseChild), c.lose);
    EXPECT_TRUE(Shown(BF::kFrameChild));
    EXPECT_EQ(Shown(BF::kWinChild), c.win);
    EXPECT_TRUE(Shown(BF::kEssenceChild));
    EXPECT_EQ(fader->GetChild(BF::kEssenceChild)->GetComponent<Text>()->text(), "Final essence: 1234.5");
    Run(0.6);
    EXPECT_EQ(group->alpha, 1.0f);
  }
  gm->mapManager->totalEssenceCollectedUponLevelUp = 36;
  script->ShowLosePanel(0);
  EXPECT_EQ(fader->GetChild(BF::kEssenceChild)->GetComponent<Text>()->text(), "Final essence: 36");
}

// Fault guarded: the golden pin and the gem reward of a won run showing again on the
// next run's black cover, because clearing the panels left them on.
TEST_F(ScreenFaderTest, ClearingThePanelsHidesPinAndGemReward) {
  script->ShowWinPanel(0);
  fader->GetChild(BF::kGoldenPinChild)->SetActive(true);
  fader->GetChild(BF::kGemsChild)->SetActive(true);
  Run(0.6);
  script->RemoveAllPanel(1.5f);
  EXPECT_TRUE(Shown(BF::kGoldenPinChild));  // they fade out with the group
  Run(0.6);
  EXPECT_FALSE(fader->activeSelf());
  script->ShowBlackfaderInAndOut(1.5f);
  Run(1.0);
  EXPECT_TRUE(Shown(BF::kCoverChild));
  EXPECT_FALSE(Shown(BF::kGoldenPinChild));
  EXPECT_FALSE(Shown(BF::kGemsChild));
}

// Fault guarded: a closing started during an end panel's fade-in (continue pressed
// early) left the panel's fade running on, and an operation started while another's
// fade ran was switched off by the older fade's end.
TEST_F(ScreenFaderTest, ALaterOperationTakesTheFaderOver) {
  script->ShowLosePanel(0);
  Run(0.2);
  script->RemoveAllPanel(0);
  Run(0.6);
  EXPECT_FALSE(fader->activeSelf());

  script->ShowBlackfaderOut(1);
  Run(0.2);
  script->ShowBlackfaderInAndOut(1.5f);
  Run(0.7);  // the start-up fade would have ended here
  EXPECT_TRUE(fader->activeSelf());
  EXPECT_EQ(group->alpha, 1.0f);
}

// Fault guarded: the horror filter's fade standing still at time scale 0, not ending
// on its exact value, or dividing by a zero duration.
TEST_F(ScreenFaderTest, GroupFadeRunsInRealTimeAndEndsExactly) {
  auto* horror = gm->HorrorFilter->GetComponent<CanvasGroup>();
  ASSERT_NE(horror, nullptr);
  Time::SetTimeScale(0);
  gm->FadeUIObject(horror, 1, 0, 1);
  Run(0.5);
  EXPECT_GT(horror->alpha, 0.4f);
  EXPECT_LT(horror->alpha, 0.6f);
  Run(0.6);
  EXPECT_EQ(horror->alpha, 0.0f);
  for (float duration : {0.0f, -1.0f}) {
    gm->FadeUIObject(horror, 0, 1, duration);
    EXPECT_EQ(horror->alpha, 1.0f);
    horror->alpha = 0;
  }
}

}  // namespace
}  // namespace horde
