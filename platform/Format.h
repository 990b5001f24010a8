// Number texts and the UTC wall clock. Every text here is culture-invariant ('.' as
// the decimal point, no digit grouping), whatever the machine's locale says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace horde {

// v with exactly `decimals` digits after the point (0 to 17; outside is clamped),
// rounded to nearest with exact halves to even. A result that rounds to zero has no
// minus sign ("0.00", never "-0.00"). NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string FormatFixed(double v, int decimals);

// The shortest text that reads back as exactly v ("0.1", "-3", "1e+20", "nan", "inf").
std::string FormatFloat(float v);

// Strict decimal: an optional '-' or '+', then digits only, the whole text, within
// int32. False (out unchanged) for anything else, spaces and overflow included.
bool ParseInt32(std::string_view text, int32_t& out);

// Strict decimal 64-bit integer, same rules as ParseInt32.
bool ParseInt64(std::string_view text, int64_t& out);

// A real in plain or exponent notation ("-1.5", "2e-3", "inf", "nan"), the whole text,
// locale-independent, an optional leading '+'. False (out unchanged) for anything else
// or a value outside float's range.
bool ParseFloat(std::string_view text, float& out);

// Ticks are 100 ns since 0001-01-01 00:00 UTC.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The UTC wall clock now, in ticks (or the test clock while one is set).
int64_t UtcNowTicks();

// Replaces the wall clock with `clock` until called with an empty function.
void SetUtcClockForTests(std::function<int64_t()> clock);

// ticks plus `minutes` (may be negative or fractional), rounded to the nearest tick
// and kept inside [0, kMaxTicks]; NaN minutes add nothing.
int64_t AddMinutes(int64_t ticks, double minutes);

// The stored 64-bit form of a UTC time: ticks (clamped into [0, kMaxTicks]) with the
// top two bits 01.
int64_t ToBinaryUtc(int64_t ticks);

// Reads the stored form back. Kind bits 01 (UTC) and 00 (no kind, read as UTC) are
// accepted; the local-time kinds (which this game never writes) and ticks outside
// [0, kMaxTicks] return false with ticks unchanged.
bool FromBinaryUtc(int64_t binary, int64_t& ticks);

}  // namespace horde
