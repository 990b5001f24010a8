// The off-screen markers: hidden while the target is on screen, at the canvas edge
// towards it (turned, for the arrow) once it is off, standing still at time scale 0,
// stopped by a target of none, and centred on a canvas too narrow for its edge offsets.
// Played on the scene "gameplay" with the markers the run director points.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRectTransform.h"
#include "run/ArrowPointer.h"
#include "run/ImagePointer.h"
#include "tests/support/GameplayTest.h"

namespace horde {
namespace {

class OffScreenPointerTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    target_ = engine_.CreateObject("Tree");
    Camera::main()->object().SetPosition({0, 0, -100});
  }
  OffScreenPointer* Marker(Handle<Object> GameManager::*field) const {
    return (gm_->*field)->GetComponent<OffScreenPointer>();
  }
  // What the run director does when it places a target: marker on, then pointed.
  OffScreenPointer* Point(Handle<Object> GameManager::*field) const {
    (gm_->*field)->SetActive(true);
    OffScreenPointer* p = Marker(field);
    p->SetTarget(target_);
    return p;
  }
  static bool Shown(const OffScreenPointer* p) { return p->arrowImage->enabled(); }
  static Vec2 At(const OffScreenPointer* p) { return p->arrowRect->anchoredPosition; }
  Vec2 CanvasSize(const OffScreenPointer* p) const {
    const Rect r = p->canvas->rect();
    return {r.width, r.height};
  }
  Object* target_ = nullptr;
};

// On screen the marker hides at each check; off screen it sits at the edge within
// half a second, the arrow turned towards the target; back on screen it hides again.
TEST_F(OffScreenPointerTest, EdgeWhenOffScreenHiddenWhenOn) {
  target_->SetPosition({100, 50, 0});
  OffScreenPointer* arrow = Point(&GameManager::ArrowPointer_Bank);
  OffScreenPointer* icon = Point(&GameManager::ArrowPointer_BankIcon);
  EXPECT_TRUE(gm_->ArrowPointer_Bank->activeSelf());
  EXPECT_FALSE(Shown(arrow));
  EXPECT_FALSE(Shown(icon));

  // Far to the left and above: the top-left corner, edgeOffset in from both edges.
  target_->SetPosition({-40000, 30000, 0});
  engine_.Advance(0.55);
  const Vec2 size = CanvasSize(arrow);
  for (const OffScreenPointer* p : {arrow, icon}) {
    EXPECT_TRUE(Shown(p));
    EXPECT_FLOAT_EQ(At(p).x, p->edgeOffset - size.x / 2);
    EXPECT_FLOAT_EQ(At(p).y, size.y / 2 - p->edgeOffset);
  }
  // Up and to the left is between 0 and 90 degrees turned from pointing up.
  const float turn = gm_->ArrowPointer_Bank->localEulerAngles().z;
  EXPECT_GT(turn, 0.0f);
  EXPECT_LT(turn, 90.0f);
  EXPECT_FLOAT_EQ(gm_->ArrowPointer_BankIcon->localEulerAngles().z, 0.0f);

  // Straight to the right: the middle of the right edge.
  target_->SetPosition({50000, 0, 0});
  engine_.Advance(0.55);
  EXPECT_FLOAT_EQ(At(arrow).x, size.x / 2 - arrow->edgeOffset);
  EXPECT_NEAR(At(arrow).y, 0.0f, 0.5f);

  target_->SetPosition({0, 0, 0});
  engine_.Advance(0.55);
  EXPECT_FALSE(Shown(arrow));
  EXPECT_FALSE(Shown(icon));
}

// At time scale 0 the markers keep their last state; a target of none hides the
// marker at once and stops checking.
TEST_F(OffScreenPointerTest, StandStillWhenPausedAndStopWithoutTarget) {
  target_->SetPosition({-40000, 0, 0});
  OffScreenPointer* arrow = Point(&GameManager::ArrowPointer_Shop);
  EXPECT_TRUE(Shown(arrow));
  Time::SetTimeScale(0);
  target_->SetPosition({0, 0, 0});
  engine_.Advance(2.0);
  EXPECT_TRUE(Shown(arrow));
  Time::SetTimeScale(1);
  arrow->SetTarget(nullptr);
  EXPECT_FALSE(Shown(arrow));
  target_->SetPosition({-40000, 0, 0});
  engine_.Advance(1.0);
  EXPECT_FALSE(Shown(arrow));
}

// A canvas narrower or lower than twice the edge offset puts the marker on its
// centre line instead of clamping with reversed bounds.
TEST_F(OffScreenPointerTest, NarrowCanvasUsesTheCentre) {
  const struct {
    float v, lo, hi, want;
  } cases[] = {{500, -50, 50, 50}, {-500, -50, 50, -50}, {10, -50, 50, 10}, {500, 30, -30, 0}, {-500, 30, -30, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OffScreenPointer::ClampOrCentre(c.v, c.lo, c.hi), c.want);

  target_->SetPosition({-40000, 30000, 0});
  OffScreenPointer* arrow = Point(&GameManager::ArrowPointer_Boss);
  arrow->edgeOffset = 5000;
  engine_.Advance(0.55);
  EXPECT_TRUE(Shown(arrow));
  EXPECT_FLOAT_EQ(At(arrow).x, 0.0f);
  EXPECT_FLOAT_EQ(At(arrow).y, 0.0f);
}

// The boss's level event points both boss markers at the boss.
TEST_F(OffScreenPointerTest, TheBossIsPointedAtWhenItComes) {
  map_->currentLevel = 30;
  map_->CheckForEvents();
  for (auto field : {&GameManager::ArrowPointer_Boss, &GameManager::ArrowPointer_BossIcon}) {
    EXPECT_TRUE((gm_->*field)->activeSelf());
    ASSERT_NE(Marker(field)->targetObject.get(), nullptr);
    EXPECT_TRUE(Marker(field)->targetObject->activeSelf());
  }
}

}  // namespace
}  // namespace horde
