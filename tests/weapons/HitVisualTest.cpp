// Hit visuals hand their pooled object back when their animation ends, so the pool
// does not grow with every strike.
#include "tests/weapons/WeaponScene.h"

#include "core/EffectId.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/MeleeEffect.h"

namespace horde {
namespace {

using HitVisualTest = WeaponScene;

struct VisualCase {
  int effect;
  double seconds;  // until the object is off
};

TEST_F(HitVisualTest, EachHitVisualSwitchesItselfOffWhenItEnds) {
  const VisualCase cases[] = {
      {EffectId::kHeadBump, 1.0},   {EffectId::kBite, 1.2},     {EffectId::kStomp, 0.41},
      {EffectId::kMaul, 0.3},       {EffectId::kNeckSwing, 0.3}, {EffectId::kFurySwipeScratch, 0.3},
      {EffectId::kPawPunch, 0.48},  {EffectId::kKickback, 0.33},
  };
  for (const VisualCase& k : cases) {
    SCOPED_TRACE(k.effect);
    Object* fx = map_->ReturnOrCreateEffect(k.effect);
    auto* visual = fx->GetComponent<MeleeEffect>();
    ASSERT_NE(visual, nullptr);
    // The target lies 200 units from where the object is placed, so the position check for the paw
    // punch can tell a finished return from a stop at the target.
    visual->targetPosition = {200, 0, 0};
    fx->SetPosition({0, 0, 0});
    fx->SetActive(true);
    const double from = engine_.gameTime();
    visual->PlayEffect();
    // Stays at -1 if the object is still on after 120 frames; the difference below is then
    // negative and fails the check, so a visual that never ends cannot hang the loop.
    double off = -1;
    for (int f = 0; f < 120 && off < 0; ++f) {
      engine_.Frame(kTestFrame);
      if (!fx->activeSelf()) off = engine_.gameTime();
    }
    // The switch-off is only seen after a whole frame, so the measured time may miss the listed
    // one by up to three frames.
    EXPECT_NEAR(off - from, k.seconds, 3 * kTestFrame);
    if (k.effect == EffectId::kPawPunch) {
      EXPECT_NEAR(fx->position().x, 0.1f, 1e-3f) << "back where it started";
      EXPECT_FLOAT_EQ(fx->GetComponent<SpriteRenderer>()->color.a, 1) << "its colour given back";
    }
  }
}

}  // namespace
}  // namespace horde
