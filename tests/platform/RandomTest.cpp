/*
 * Checks the random generator and the Perlin noise in two ways. Exact tests compare results with
 * pinned numbers or with a second generator of the same seed, so a changed algorithm shows at
 * once. Statistical tests draw thousands of values from a fixed seed and check bounds, coverage
 * and balance, so their outcome repeats from run to run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace horde {
namespace {

TEST(RandomTest, SameSeedSameSequenceOnEveryMachine) {
  // Pinned values: a change here breaks every recorded headless run.
  Random r(42);
  const uint32_t expected[] = {1776835114u, 4165204688u, 17111135u, 2317295270u};
  for (uint32_t e : expected) EXPECT_EQ(r.NextU32(), e);

  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float va = a.Value();
    EXPECT_EQ(va, b.Value());
    differs |= va != c.Value();
  }
  EXPECT_TRUE(differs);

  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomTest, GameGeneratorIsReseedable) {
  SeedGameRandom(99);
  int first = GameRandom().Range(0, 1 << 30);
  // The game generator is shared state: without this second seeding the next draw would continue
  // the sequence instead of restarting it.
  SeedGameRandom(99);
  EXPECT_EQ(GameRandom().Range(0, 1 << 30), first);
}

TEST(RandomTest, IntegerRangeExcludesUpperBound) {
  Random r(1);
  struct Case { int lo, hi; };
  const Case cases[] = {{0, 2}, {-3, 4}, {5, 6}, {-2147483647 - 1, 2147483647}, {100, 103}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // The widest case spans 4294967295, too much for int, so the width is first taken in 64 bits.
    // The int subtraction below then runs only for the widths 2, 7, 1 and 3.
    if (c.hi - static_cast<int64_t>(c.lo) <= 8) {
      EXPECT_EQ(seen.size(), size_t(c.hi - c.lo));
    }
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  // A reversed integer range yields its first argument, while a reversed real range may yield
  // anything between the two.
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, RealRangesAreClosed) {
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
    float f = r.Range(-2.5f, 7.25f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 7.25f);
    float g = r.Range(0.1f, 0.1f + 1e-7f);  // rounding must not leave a tiny range
    ASSERT_GE(g, 0.1f);
    ASSERT_LE(g, 0.1f + 1e-7f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  float swapped = r.Range(5.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 5.0f);
}

TEST(RandomTest, PointsInsideUnitShapes) {
  Random r(5);
  Vec2 sum2{};
  for (int i = 0; i < 5000; ++i) {
    Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f);
    sum2 += p;
    ASSERT_LE(r.InsideUnitSphere().SqrLength(), 1.0f);
  }
  // For evenly spread points the mean strays by about 0.5 / sqrt(5000) = 0.007 per axis, so 0.05
  // leaves ample room.
  EXPECT_LT((sum2 / 5000.0f).Length(), 0.05f);  // centred, not biased to a side
}

TEST(RandomTest, NoiseIsDeterministicContinuousAndInRange) {
  EXPECT_EQ(PerlinNoise(3.3f, 4.7f), PerlinNoise(3.3f, 4.7f));
  EXPECT_NEAR(PerlinNoise(3.3f, 4.7f), 0.307858f, 1e-5f);  // pinned: the map looks the same
  float lo = 1, hi = 0, maxStep = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j) {
      float x = -10.0f + i * 0.05f, y = -7.0f + j * 0.05f;
      float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lo = std::fmin(lo, n);
      hi = std::fmax(hi, n);
      // Less than 0.005 change over a 0.001 step limits the slope to about 5 per unit.
      maxStep = std::fmax(maxStep, std::fabs(PerlinNoise(x + 0.001f, y) - n));
      maxStep = std::fmax(maxStep, std::fabs(PerlinNoise(x, y + 0.001f) - n));
    }
  }
  EXPECT_LT(maxStep, 0.005f);  // no jumps, also across cell edges and zero
  EXPECT_LT(lo, 0.2f);         // it actually varies
  EXPECT_GT(hi, 0.8f);
  EXPECT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
  EXPECT_EQ(PerlinNoise(1.0f, INFINITY), 0.5f);
  float far = PerlinNoise(1e9f, -1e9f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}

}  // namespace
}  // namespace horde
