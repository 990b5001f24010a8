// Damage numbers, the blinking marker and the head punch, driven frame by frame.
#include <gtest/gtest.h>

#include "core/EffectId.h"
#include "core/EffectManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UiRectTransform.h"
#include "run/CircularDisplayTarget.h"
#include "run/HitNumbersScript.h"
#include "run/ShowHeadAnimationChar.h"
#include "tests/run/PanelsTest.h"
#include "world/ZombieObject.h"

namespace horde {
namespace {

class ScreenWidgetsTest : public PanelsTest {
 protected:
  std::vector<Object*> ShownNumbers() const {
    std::vector<Object*> out;
    for (const Handle<Object>& o : map_->effectManager->effectConfigs[EffectId::kDamageNumber].effectList)
      if (o && o->activeSelf()) out.push_back(o.get());
    return out;
  }
  ZombieObject* AnyZombie() const {
    for (const Handle<Object>& z : map_->zombiePool)
      if (z && z->activeSelf()) return z->GetComponent<ZombieObject>();
    return nullptr;
  }
};

// Each display option shows the hits it names and nothing else.
TEST_F(ScreenWidgetsTest, DisplayOptionDecidesWhichHitsShowNumbers) {
  Join({1});
  map_->GenerateStartingZombies(1);
  Run(kFrame);
  ZombieObject* zombie = AnyZombie();
  ASSERT_NE(zombie, nullptr);
  const struct { int32_t option; bool normal, critical; } cases[] = {
      {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const auto& c : cases) {
    for (bool critical : {false, true}) {
      SCOPED_TRACE(testing::Message() << "option " << c.option << (critical ? " critical" : " normal"));
      gm_->displayHitValues = c.option;
      zombie->GetHitNumber(12.9f, critical);
      const std::vector<Object*> shown = ShownNumbers();
      const bool expected = critical ? c.critical : c.normal;
      ASSERT_EQ(shown.size(), expected ? 1u : 0u);
      if (!expected) continue;
      const TextLabel* label = shown[0]->GetComponent<TextLabel>();
      EXPECT_EQ(label->text, "12");
      EXPECT_EQ(label->color, critical ? HitNumbersScript::kCritColor : HitNumbersScript::kNormalColor);
      Run(1.0);  // the longest life is 0.9 s
      EXPECT_TRUE(ShownNumbers().empty()) << "the number switches itself off";
    }
  }
}

// The text is the damage rounded down; a critical number punches from 1.4 to 2.1
// in 0.1 s and shrinks towards 1.12.
TEST_F(ScreenWidgetsTest, NumberTextAndCriticalPunch) {
  Join({1});
  const struct { float damage; const char* text; } texts[] = {{12.9f, "12"}, {0.6f, "0"}, {250.0f, "250"}};
  for (const auto& t : texts) {
    HitNumbersScript::ShowAt(*map_, {0, 0, 0}, t.damage, false);
    EXPECT_EQ(ShownNumbers().back()->GetComponent<TextLabel>()->text, t.text);
    Run(1.0);
  }
  HitNumbersScript::ShowAt(*map_, {0, 0, 0}, 5, true);
  Object* number = ShownNumbers().at(0);
  auto* script = number->GetComponent<HitNumbersScript>();
  EXPECT_GT(number->localScale().x, 1.4f) << "the first step runs at once";
  EXPECT_FLOAT_EQ(script->ScaleAt(0, 1.4f), 1.4f);
  EXPECT_NEAR(script->ScaleAt(0.1f, 1.4f), 2.1f, 1e-5f);
  EXPECT_NEAR(script->ScaleAt(0.4f, 1.4f), 1.12f, 1e-5f);
  EXPECT_NEAR(script->ScaleAt(0.05f, 1.4f), 1.75f, 1e-5f);
  // Time scale 0 freezes the number where it is.
  Run(0.05);
  const Vec3 at = number->position();
  const float scale = number->localScale().x;
  Time::SetTimeScale(0);
  Run(2.0);
  EXPECT_TRUE(number->activeSelf());
  EXPECT_EQ(number->position(), at);
  EXPECT_EQ(number->localScale().x, scale);
  Time::SetTimeScale(1);
  Run(1.0);
  EXPECT_FALSE(number->activeSelf());
  EXPECT_EQ(number->GetComponent<TextLabel>()->color, Color::White()) << "colour back for the next use";
  EXPECT_FLOAT_EQ(number->localScale().x, 1.0f);
}

Object* MakeBlinker(Engine& engine, float interval, float duration) {
  Object* o = engine.CreateObject("blinker");
  o->SetActive(false);
  o->AddComponent<SpriteRenderer>();
  auto* blink = o->AddComponent<CircularDisplayTarget>();
  blink->blinkInterval = interval;
  blink->blinkDuration = duration;
  return o;
}

// The defaults flip five times, hidden first, and switch off after 1 s of game time;
// a zero or negative interval or duration ends the blinking at once.
TEST_F(ScreenWidgetsTest, BlinkingMarkerTimelineAndBadTimes) {
  Object* o = MakeBlinker(engine_, 0.2f, 1.0f);
  auto* sprite = o->GetComponent<SpriteRenderer>();
  o->SetActive(true);
  const struct { double at; bool shown; } steps[] = {{0.1, false}, {0.3, true}, {0.5, false}, {0.7, true}, {0.9, false}};
  double now = 0;
  for (const auto& s : steps) {
    Run(s.at - now);
    now = s.at;
    EXPECT_TRUE(o->activeSelf()) << s.at;
    EXPECT_EQ(sprite->enabled(), s.shown) << s.at;
  }
  Time::SetTimeScale(0);
  Run(3.0);
  EXPECT_TRUE(o->activeSelf()) << "game time stands still";
  Time::SetTimeScale(1);
  Run(0.3);  // each wait ends on a frame, so the end may come a few frames late
  EXPECT_FALSE(o->activeSelf());
  o->SetActive(true);
  EXPECT_TRUE(o->activeSelf()) << "switching it on replays it";

  const struct { float interval, duration; } bad[] = {{0, 1}, {-0.2f, 1}, {0.2f, 0}, {0.2f, -1}};
  for (const auto& b : bad) {
    Object* broken = MakeBlinker(engine_, b.interval, b.duration);
    broken->SetActive(true);
    Run(kFrame);
    EXPECT_FALSE(broken->activeSelf()) << b.interval << " " << b.duration;
  }
}

// The head punch runs in real time through its key frames, also at time scale 0;
// a total duration of 0 or less ends it at scale 1.
TEST_F(ScreenWidgetsTest, HeadPunchPlaysInRealTime) {
  for (float total : {1.75f, 0.0f, -1.0f}) {
    SCOPED_TRACE(total);
    Object* head = engine_.CreateObject("head");
    head->SetActive(false);
    head->AddComponent<RectTransform>();
    head->AddComponent<ShowHeadAnimationChar>()->totalDuration = total;
    Time::SetTimeScale(0);
    head->SetActive(true);
    if (total > 0) {
      Run(0.35 + kFrame);  // the first segment's end: 0.9
      EXPECT_NEAR(head->localScale().x, 0.9f, 0.05f);
      Run(1.5);
    } else {
      Run(kFrame);
    }
    EXPECT_FALSE(head->activeSelf());
    EXPECT_FLOAT_EQ(head->localScale().x, 1.0f);
    Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace horde
