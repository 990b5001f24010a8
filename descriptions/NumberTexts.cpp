#include "descriptions/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Math.h"

namespace horde {

namespace {

// General form of v with `digits` significant digits: fixed notation for decimal
// exponents -5 < e < digits, exponent notation ("E+07", "E-05") otherwise.
std::string GeneralText(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  // The rounded mantissa and exponent, read back from the exponent form (to_chars
  // ignores the locale, so no culture reaches the text).
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1).ptr;
  std::string s(buf, end);
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string mantissa = s.substr(0, e);
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digitsText;
  for (char c : mantissa)
    if (c != '.') digitsText += c;
  while (digitsText.size() > 1 && digitsText.back() == '0') digitsText.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= digits || exponent < -4) {
    out += digitsText[0];
    if (digitsText.size() > 1) {
      out += '.';
      out.append(digitsText, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digitsText;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digitsText.size() <= whole) return out + digitsText + std::string(whole - digitsText.size(), '0');
  return out + digitsText.substr(0, whole) + "." + digitsText.substr(whole);
}

std::string DecimalsText(float v, double scale) {
  const double wide = static_cast<double>(v);
  return GeneralText(std::nearbyint(wide * scale) / scale, 15);
}

}  // namespace

std::string PlainNumberText(float v) { return GeneralText(static_cast<double>(v), 7); }

std::string WholeNumberText(float v) { return PlainNumberText(std::isfinite(v) ? math::Round(v) : v); }

std::string OneDecimalText(float v) { return DecimalsText(v, 10); }
std::string TwoDecimalText(float v) { return DecimalsText(v, 100); }

}  // namespace horde
