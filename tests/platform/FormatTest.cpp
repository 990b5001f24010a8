/*
 * Pins the exact text that numbers are turned into, the text that is accepted back, and the
 * packing and arithmetic of UTC tick values. Most tests walk a table of inputs and results.
 * Parsers report failure by returning false and must leave the output as it was, so outputs start
 * at an unlikely value such as 99 or 77. The locale and the test clock are process-wide, so the
 * tests that change them also put them back.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace horde {
namespace {

TEST(FormatTest, FixedDecimals) {
  struct Case { double v; int decimals; const char* text; };
  // A result that rounds to zero loses its minus sign (-0.001 gives "0.00"), while -0.006 rounds
  // to "-0.01" and keeps it. A negative number of decimals counts as 0.
  const Case cases[] = {
      {1.5, 2, "1.50"},        {-1.5, 1, "-1.5"},      {0.0, 0, "0"},
      {2.5, 0, "2"},           {3.5, 0, "4"},          {-2.5, 0, "-2"},    // exact halves to even
      {0.125, 2, "0.12"},      {0.375, 2, "0.38"},
      {1.005, 2, "1.00"},      // 1.005 is stored a little below the half
      {2.675, 2, "2.67"},      {0.1f, 2, "0.10"},      {1234567.891, 1, "1234567.9"},
      {-0.001, 2, "0.00"},     {-0.0, 1, "0.0"},       {-0.006, 2, "-0.01"},
      {12.3456, -1, "12"},     {1e21, 0, "1000000000000000000000"},
      {std::nan(""), 2, "NaN"}, {INFINITY, 1, "Infinity"}, {-INFINITY, 1, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.v, c.decimals), c.text) << c.v;
}

TEST(FormatTest, InvariantUnderACommaLocale) {
  // Only matters where such a locale is installed; the texts must not change either way.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text that the returned
  // pointer refers to.
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(FormatFloat(0.25f), "0.25");
  float f = 0;
  EXPECT_TRUE(ParseFloat("0.25", f));
  EXPECT_EQ(f, 0.25f);
  // The checks above are EXPECT, not ASSERT, so a failure still reaches this line and later tests
  // do not run under the changed locale.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(FormatTest, FloatTextRoundTripsExactly) {
  // Includes negative zero, the smallest subnormal and the largest finite float, where lost digits
  // or range would show first.
  const float values[] = {0.1f,  1.0f / 3.0f, -0.0f, 1e-45f, 3.4028235e38f, 0.7f, 123456.79f,
                          -2.5f, INFINITY,    -INFINITY};
  for (float v : values) {
    float back = 12345;
    ASSERT_TRUE(ParseFloat(FormatFloat(v), back)) << FormatFloat(v);
    // Negative and positive zero compare equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
    EXPECT_EQ(back, v) << FormatFloat(v);
  }
  float nan = 0;
  ASSERT_TRUE(ParseFloat(FormatFloat(NAN), nan));
  // NaN is unequal even to itself, so it cannot go through the table above.
  EXPECT_TRUE(std::isnan(nan));
  // The text is the shortest that reads back to the same float, not the longer decimal value that
  // is stored.
  EXPECT_EQ(FormatFloat(0.7f), "0.7");
}

TEST(FormatTest, ParseFloatRejectsJunk) {
  float f = 9;
  // A value too large for a float, such as 1e999, is refused rather than read as infinity.
  for (const char* bad : {"", " 1", "1 ", "1,5", "+", "-", "+-1", "1e", "abc", "1e999", "0x10"})
    EXPECT_FALSE(ParseFloat(bad, f)) << bad;
  EXPECT_EQ(f, 9.0f);
  ASSERT_TRUE(ParseFloat("+2e-3", f));
  EXPECT_EQ(f, 2e-3f);
}

TEST(FormatTest, ParseInt32Strict) {
  struct Good { const char* text; int32_t v; };
  // Leading zeros do not mean octal. The minimum is written as a subtraction because 2147483648
  // does not fit in an int.
  const Good good[] = {{"0", 0},           {"42", 42},          {"-42", -42},
                       {"+7", 7},          {"007", 7},          {"-0", 0},
                       {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const Good& g : good) {
    int32_t v = 99;
    EXPECT_TRUE(ParseInt32(g.text, v)) << g.text;
    EXPECT_EQ(v, g.v) << g.text;
  }
  const char* const bad[] = {"",   " 1",  "1 ",   "1a",  "a1",   "+",           "-",
                             "+-1", "--1", "1.0", "1e3", "0x10", "2147483648", "-2147483649",
                             "99999999999999999999", "\t5"};
  for (const char* b : bad) {
    int32_t v = 99;
    EXPECT_FALSE(ParseInt32(b, v)) << b;
    EXPECT_EQ(v, 99) << b;
  }
  int32_t v = 0;
  // The explicit length of 3 matters: built from the literal alone, the view would end at the NUL
  // and hold a valid "12".
  EXPECT_FALSE(ParseInt32(std::string_view("12\0", 3), v));  // embedded NUL is junk
  int64_t big = 0;
  EXPECT_TRUE(ParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(ParseInt64("9223372036854775808", big));
}

TEST(FormatTest, BinaryUtcRoundTripAndCorruptValues) {
  const int64_t ticks[] = {0, 1, kUnixEpochTicks, 638'400'000'000'000'000, kMaxTicks};
  for (int64_t t : ticks) {
    int64_t bin = ToBinaryUtc(t);
    // The top two bits hold the kind, 01 for UTC, and the ticks sit in the 62 bits below. The
    // unsigned cast keeps the shift from copying a sign bit.
    EXPECT_EQ(static_cast<uint64_t>(bin) >> 62, 1u);
    int64_t back = -1;
    ASSERT_TRUE(FromBinaryUtc(bin, back));
    EXPECT_EQ(back, t);
  }
  const int64_t corrupt[] = {
      static_cast<int64_t>(0x8000000000000000ull | 5),  // local kinds: never written here
      static_cast<int64_t>(0xC000000000000000ull | 5),
      -1,
      static_cast<int64_t>(0x4000000000000000ull | static_cast<uint64_t>(kMaxTicks + 1)),
      kMaxTicks + 1,
  };
  for (int64_t c : corrupt) {
    int64_t t = 77;
    EXPECT_FALSE(FromBinaryUtc(c, t)) << c;
    EXPECT_EQ(t, 77);
  }
  int64_t plain = 0;
  EXPECT_TRUE(FromBinaryUtc(1234, plain));  // no kind: read as UTC
  EXPECT_EQ(plain, 1234);
  // Negative ticks are clamped to 0 before packing.
  EXPECT_EQ(ToBinaryUtc(-5), ToBinaryUtc(0));
}

TEST(FormatTest, ClockAndMinutes) {
  int64_t now = UtcNowTicks();
  EXPECT_GT(now, 638'000'000'000'000'000);  // after 2022
  EXPECT_LT(now, kMaxTicks);

  SetUtcClockForTests([] { return int64_t{1'000} * kTicksPerMinute; });
  EXPECT_EQ(UtcNowTicks(), 1'000 * kTicksPerMinute);
  // Null brings the real clock back; the next check would fail if the fake time, only 1000
  // minutes, were still in place.
  SetUtcClockForTests(nullptr);
  EXPECT_GE(UtcNowTicks(), now);

  EXPECT_EQ(AddMinutes(kUnixEpochTicks, 30), kUnixEpochTicks + 30 * kTicksPerMinute);
  EXPECT_EQ(AddMinutes(kUnixEpochTicks, -1.5), kUnixEpochTicks - 90 * kTicksPerSecond);
  // Results are clamped to the range from 0 to kMaxTicks: 5 ticks less ten minutes gives 0, and
  // even 1e300 minutes stops at the top. NaN minutes leave the time unchanged.
  EXPECT_EQ(AddMinutes(5, -10), 0);
  EXPECT_EQ(AddMinutes(kMaxTicks - 1, 10), kMaxTicks);
  EXPECT_EQ(AddMinutes(kMaxTicks, 1e300), kMaxTicks);
  EXPECT_EQ(AddMinutes(100, std::nan("")), 100);
}

}  // namespace
}  // namespace horde
