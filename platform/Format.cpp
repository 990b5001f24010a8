/*
 * Turns numbers into text and back, and handles UTC times as integer tick counts. The parsers
 * accept a text only as a whole and write their result on success alone, so a caller's default
 * survives bad input. The current time comes from a replaceable clock, and the binary form of a
 * time carries a kind mark in its top two bits.
 */
#include "platform/Format.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>

namespace horde {
namespace {

constexpr int kMaxDecimals = 17;
constexpr uint64_t kKindMask = 0xC000000000000000ull;
constexpr uint64_t kKindUtc = 0x4000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;

// A local static, so it exists from the first use on; while empty, UtcNowTicks reads the system
// clock.
std::function<int64_t()>& TestClock() {
  static std::function<int64_t()> clock;
  return clock;
}

// Drops one leading '+' (from_chars accepts only '-'); false for "+-" and a lone "+".
bool StripPlus(std::string_view& text) {
  if (text.empty() || text[0] != '+') return true;
  text.remove_prefix(1);
  return !text.empty() && text[0] != '-' && text[0] != '+';
}

template <class Int>
bool ParseStrictInteger(std::string_view text, Int& out) {
  if (!StripPlus(text)) return false;
  // from_chars would skip nothing but accepts no '+'; check the first digit ourselves.
  size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first >= text.size() || text[first] < '0' || text[first] > '9') return false;
  Int v;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  // Refuses overflow and trailing characters: "12x" fails, as does 2147483648 for a 32-bit result.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace

std::string FormatFixed(double v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  decimals = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
  std::string s = fmt::format("{:.{}f}", v, decimals);
  // Drops the sign of a value that rounds to zero: -0.004 with two decimals gives "0.00", while
  // -0.05 keeps its sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string FormatFloat(float v) { return fmt::format("{}", v); }

bool ParseInt32(std::string_view text, int32_t& out) { return ParseStrictInteger(text, out); }

bool ParseInt64(std::string_view text, int64_t& out) { return ParseStrictInteger(text, out); }

bool ParseFloat(std::string_view text, float& out) {
  if (!StripPlus(text) || text.empty()) return false;
  float v;
  // Exponents, "inf" and "nan" are accepted too, so success does not promise a finite value.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

int64_t UtcNowTicks() {
  if (const auto& clock = TestClock()) return clock();
  using namespace std::chrono;
  auto since = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
      system_clock::now().time_since_epoch());
  return kUnixEpochTicks + since.count();
}

void SetUtcClockForTests(std::function<int64_t()> clock) { TestClock() = std::move(clock); }

int64_t AddMinutes(int64_t ticks, double minutes) {
  if (std::isnan(minutes)) minutes = 0;
  double delta = std::round(minutes * static_cast<double>(kTicksPerMinute));
  double sum = static_cast<double>(ticks) + delta;
  // Judged in double before the cast below, so huge or infinite minutes end at a limit instead of
  // overflowing the integer.
  if (sum <= 0) return 0;
  if (sum >= static_cast<double>(kMaxTicks)) return kMaxTicks;
  // In range: add exactly in integers (the double sum only guards against overflow).
  int64_t r = ticks + static_cast<int64_t>(delta);
  return r < 0 ? 0 : (r > kMaxTicks ? kMaxTicks : r);
}

int64_t ToBinaryUtc(int64_t ticks) {
  // The clamp keeps negative ticks from setting the bits that hold the kind.
  ticks = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindUtc);
}

bool FromBinaryUtc(int64_t binary, int64_t& ticks) {
  uint64_t bits = static_cast<uint64_t>(binary);
  uint64_t kind = bits & kKindMask;
  // Values with no mark are accepted as well. A negative number has its top bit set, so it is
  // refused and ticks stays as it was.
  if (kind != kKindUtc && kind != 0) return false;
  int64_t t = static_cast<int64_t>(bits & kTicksMask);
  if (t > kMaxTicks) return false;
  ticks = t;
  return true;
}

}  // namespace horde
