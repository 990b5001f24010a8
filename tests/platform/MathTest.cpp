/*
 * Checks rotations, rounding, smoothing, vector and colour functions by calling them with
 * hand-worked inputs and comparing the results. The tests share no state and may run in any order.
 * Rotations are compared through one helper that ignores the sign of a quaternion, vectors through
 * another that allows a tolerance per component. Exact equality is kept for results that must come
 * out unchanged or clamped to a known value, among others.
 */
#include "platform/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace horde {
namespace {

// Both inputs must be unit length: the dot product is then the cosine of half the angle between
// them. For small angles the result is about angle squared / 8 (radians), so a bound of 1e-6 lets
// through roughly 0.16 degrees.
float QuatDistance(Quat a, Quat b) {
  // q and -q are the same rotation.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 1.0f - std::fmin(d, 1.0f);
}

void ExpectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  // A 90 degree turn about z takes x to y; then 90 about x takes y to z.
  Vec3 v = Quat::Euler(90, 0, 90) * Vec3{1, 0, 0};
  ExpectNear(v, {0, 0, 1}, 1e-5f);
  // The rightmost factor acts first: z by 50, then x by 40, then y by 30.
  Quat composed = Quat::Euler(0, 30, 0) * Quat::Euler(40, 0, 0) * Quat::Euler(0, 0, 50);
  EXPECT_LT(QuatDistance(Quat::Euler(40, 30, 50), composed), 1e-6f);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},   {0, 0, 270}, {45, 300, 120},
                        {80, 10, 5}, {350, 359, 1},  {0, 180, 0}, {275, 90, 45}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.x, 360.0f);
    EXPECT_GE(back.z, 0.0f);
    EXPECT_LT(back.z, 360.0f);
    // Angles may come back in another form; the rotation must be the same.
    EXPECT_LT(QuatDistance(Quat::Euler(back), q), 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
  ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  // Negative angles come back wrapped into 0 to 360, so -10 reads as 350 and -90 as 270.
  ExpectNear(Quat::Euler(-10, 0, -90).EulerAngles(), {350, 0, 270}, 1e-3f);
  // Straight up: gimbal lock still gives the same rotation.
  Quat up = Quat::Euler(90, 30, 20);
  // With x at 90 only y minus z matters: {90, 10, 0} is the same turn as {90, 30, 20}, so the
  // angles themselves cannot be compared.
  EXPECT_LT(QuatDistance(Quat::Euler(up.EulerAngles()), up), 1e-5f);
}

TEST(MathTest, SlerpEndpointsMidpointAndShortArc) {
  Quat a = Quat::Euler(0, 0, 10), b = Quat::Euler(0, 0, 110);
  EXPECT_LT(QuatDistance(Quat::Slerp(a, b, 0), a), 1e-6f);
  EXPECT_LT(QuatDistance(Quat::Slerp(a, b, 1), b), 1e-6f);
  EXPECT_LT(QuatDistance(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 0, 60)), 1e-6f);
  EXPECT_LT(QuatDistance(Quat::Slerp(a, b, 7), b), 1e-6f);  // t clamped
  // 350 -> 10 goes through 0, not through 180.
  Quat mid = Quat::Slerp(Quat::Euler(0, 0, 350), Quat::Euler(0, 0, 10), 0.5f);
  // Half angles of 175 and 5 degrees give a negative dot product (cos 170); blending without
  // flipping one sign would take the long way.
  EXPECT_LT(QuatDistance(mid, Quat::Identity()), 1e-6f);
  EXPECT_NEAR(Quat::Angle(a, b), 100.0f, 1e-3f);
  // Nearly equal rotations still give a unit result.
  Quat near = Quat::Slerp(a, Quat::Euler(0, 0, 10.001f), 0.5f);
  EXPECT_NEAR(near.x * near.x + near.y * near.y + near.z * near.z + near.w * near.w, 1.0f, 1e-6f);
}

TEST(MathTest, AngleAxisAndRotate) {
  ExpectNear(Quat::AngleAxis(90, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 1, 0}, 1e-6f);
  // The axis need not be unit length; the vector still keeps its length of 2.
  ExpectNear(Quat::AngleAxis(90, {0, 0, 5}) * Vec3{0, 2, 0}, {-2, 0, 0}, 1e-6f);
  // A zero axis has no direction, so the result is no rotation, not NaN.
  EXPECT_EQ(Quat::AngleAxis(45, {0, 0, 0}), Quat::Identity());
  Quat q = Quat::Euler(20, 30, 40);
  ExpectNear(q.Inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3}, 1e-5f);
}

TEST(MathTest, RoundHalfToEven) {
  struct Case { float in; int out; };
  // 8388607.5 is the largest float with a fraction, and its tie goes up to the even 8388608.
  // Values beyond int clamp to its limits and NaN gives 0, since a plain cast of either is
  // undefined.
  const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0},
                        {-1.5f, -2}, {-2.5f, -2}, {2.49f, 2},  {2.51f, 3}, {-2.51f, -3},
                        {0.0f, 0},   {7.0f, 7},   {-5 * 0.1f, 0}, {8388607.5f, 8388608},
                        {1e10f, 2147483647}, {-1e10f, -2147483647 - 1}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(math::RoundToInt(c.in), c.out) << c.in;
  EXPECT_EQ(math::Round(2.5f), 2.0f);
  EXPECT_EQ(math::Round(-3.5f), -4.0f);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
  float pos = 0, vel = 0;
  bool overshot = false;
  for (int i = 0; i < 300; ++i) {
    // SmoothDamp updates vel through the reference, so the same variable must be passed on each
    // step.
    pos = math::SmoothDamp(pos, 10.0f, vel, 0.3f, 1.0f / 60.0f);
    overshot |= pos > 10.0f;
  }
  EXPECT_FALSE(overshot);
  EXPECT_NEAR(pos, 10.0f, 1e-3f);

  // Speed limit: max 5 units/s cannot cover 100 units in one second.
  pos = 0;
  // Speed left from the first run would otherwise carry into this one.
  vel = 0;
  for (int i = 0; i < 60; ++i) pos = math::SmoothDamp(pos, 100.0f, vel, 0.1f, 1.0f / 60.0f, 5.0f);
  EXPECT_LT(pos, 6.0f);

  Vec2 p2{0, 0}, v2{};
  for (int i = 0; i < 300; ++i) p2 = math::SmoothDamp(p2, Vec2{3, -4}, v2, 0.2f, 1.0f / 60.0f);
  EXPECT_NEAR(p2.x, 3.0f, 1e-3f);
  EXPECT_NEAR(p2.y, -4.0f, 1e-3f);
}

TEST(MathTest, SmoothDampStaysFiniteAtZeroTimes) {
  float vel = 2.0f;
  // A zero time step must leave both position and velocity alone; deriving speed as distance over
  // time would divide by zero.
  EXPECT_EQ(math::SmoothDamp(1.0f, 5.0f, vel, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(vel, 2.0f);
  vel = 0;
  EXPECT_EQ(math::SmoothDamp(5.0f, 5.0f, vel, 0.3f, 0.0f), 5.0f);  // at target, paused
  EXPECT_TRUE(std::isfinite(vel));
  float p = math::SmoothDamp(0.0f, 5.0f, vel, 0.0f, 1.0f / 60.0f);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_TRUE(std::isfinite(vel));
  EXPECT_NEAR(p, 5.0f, 1e-3f);

  Vec3 v3{1, 1, 1};
  Vec3 p3 = math::SmoothDamp(Vec3{1, 2, 3}, Vec3{1, 2, 3}, v3, 0.3f, 0.0f);
  // The inner parentheses stop the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(p3, (Vec3{1, 2, 3}));
  EXPECT_EQ(v3, (Vec3{1, 1, 1}));
}

TEST(MathTest, VectorAngles) {
  struct Case { Vec2 a, b; float deg; };
  // Counterclockwise is positive, opposite vectors give +180 rather than -180, and a zero vector
  // gives 0.
  const Case cases[] = {{{1, 0}, {0, 1}, 90},   {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, 180},
                        {{1, 0}, {1, 1}, 45},   {{0, 0}, {1, 0}, 0},    {{2, 0}, {5, 0}, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Vec2::SignedAngle(c.a, c.b), c.deg, 1e-4f);
  EXPECT_EQ(Vec2::Lerp({0, 0}, {10, 20}, 0.5f), (Vec2{5, 10}));
  EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), (Vec3{10, 20, 30}));
}

TEST(MathTest, CurvesAndColours) {
  EXPECT_EQ(math::EaseInOut(0), 0.0f);
  EXPECT_EQ(math::EaseInOut(1), 1.0f);
  EXPECT_EQ(math::EaseInOut(0.5f), 0.5f);
  EXPECT_LT(math::EaseInOut(0.01f), 0.01f);  // flat start
  EXPECT_EQ(math::EaseInOut(-3), 0.0f);
  // The arguments are start, end and a 0 to 1 fraction, not two edges and a value.
  EXPECT_EQ(math::SmoothStep(10, 20, 0.5f), 15.0f);

  Color c;
  ASSERT_TRUE(Color::FromHex("#FFD500", c));
  EXPECT_EQ(c, (Color{1, 213 / 255.0f, 0, 1}));
  ASSERT_TRUE(Color::FromHex("#c8404080", c));
  EXPECT_EQ(c, (Color{200 / 255.0f, 64 / 255.0f, 64 / 255.0f, 128 / 255.0f}));
  Color kept = c;
  const char* const bads[] = {"FFD500", "#FFD50", "#FFD5000", "#GGGGGG", "#FFD500AA0", "", nullptr};
  for (const char* bad : bads) {
    EXPECT_FALSE(Color::FromHex(bad, c)) << (bad ? bad : "null");
    // A failed parse must leave the output colour as it was.
    EXPECT_EQ(c, kept);
  }
  EXPECT_EQ(Color::HSVToRGB(0, 1, 1), (Color{1, 0, 0, 1}));
  // Hue wraps, so 1 is red again, like 0.
  EXPECT_EQ(Color::HSVToRGB(1, 1, 1), (Color{1, 0, 0, 1}));
  Color green = Color::HSVToRGB(1.0f / 3.0f, 1, 1);
  EXPECT_NEAR(green.g, 1.0f, 1e-5f);
  EXPECT_NEAR(green.r, 0.0f, 1e-5f);
  EXPECT_EQ(Color::HSVToRGB(0.7f, 0, 0.4f), (Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace horde
