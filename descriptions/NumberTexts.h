// The four ways a number is written in item, weapon and stat texts. All of them use
// the invariant culture (a dot for the decimal mark, no digit grouping) in every
// language, so a text never changes with the device's locale.
#pragma once

#include <string>

namespace horde {

// The 32-bit real in general form with at most 7 significant digits, trailing zeros
// dropped; exponent form (1.234568E+07, 1E-05) from 10^7 upward and below 10^-4 in
// magnitude. NaN reads "NaN", infinities "Infinity" and "-Infinity"; -0 reads "0".
std::string PlainNumberText(float v);
// Rounded to a whole number, halves to the even neighbour, as a plain number text.
std::string WholeNumberText(float v);
// Widened to 64 bits, rounded to one (two) decimals with halves to even, written with
// at most 15 significant digits, trailing zeros dropped.
std::string OneDecimalText(float v);
std::string TwoDecimalText(float v);

}  // namespace horde
