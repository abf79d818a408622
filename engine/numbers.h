// Numbers and their text: reading a number from text, storing it as a double, the four
// operations, and writing a double as text with 15 significant digits.
#pragma once

#include "engine/failures.h"
#include "engine/text_ops.h"

namespace pekano {

// Reads the whole text as a number, in extended precision. Accepted: spaces, one optional "+" or
// "-", decimal digits with an optional "." (at least one of the two; a lone "." is zero), an
// optional exponent ("E" or "e", an optional sign and digits, which may be missing: "1E" is 1),
// spaces. Reading the exponent stops once it reaches 500, so a longer exponent leaves a digit
// unread. The value is correctly rounded to the extended type. Throws the conversion failure
// quoting the whole text when anything is left unread or the value is beyond the extended range.
long double readNumber(const Text& text);

// Stores an extended value as a double, rounding to the nearest; throws the overflow failure when
// that is beyond the double range. Values below the smallest normal double become subnormal (or
// zero), which is not a failure.
double storeAsDouble(long double value);

// An operand of an operation (or a lone result) as readNumber reads it, stored as a double.
// Plain decimals of at most 19 significant digits and 27 decimal places take a shorter road to
// the same value.
double readOperand(std::u16string_view operand);

// One operation of the four ('*', '/', '+', '-'), computed in extended precision and stored as a
// double. Throws division by zero (x / 0), invalid operation (0 / 0) or overflow.
double calculate(double left, char16_t op, double right);

// Writes a double with at most 15 significant digits: the value is first taken to 18 significant
// digits, correctly rounded, and those are rounded half up to 15, trailing zeros dropped. A
// magnitude from 1E15 up or below 1E-4 is written in scientific form ("1.5E-7", "1E15"), any
// other as a plain decimal ("0.0001", "-2.5"). Both zeros are "0".
Text formatNumber(double value);

}  // namespace pekano
