// Numbers and their text: reading a number from text, storing it as a double, the four
// operations, and writing a double as text with 15 significant digits.
#pragma once

#include "engine/failures.h"
#include "engine/text_ops.h"

namespace pekano {

// Text to number: spaces around, one sign, digits with an optional "." (a lone "." is zero), an
// optional exponent. Returns the value in extended precision; throws the conversion failure
// quoting the whole text when the syntax is wrong or the value is beyond the extended range.
long double StrToFloat(const Text& text);

// Stores an extended value as a double; throws the overflow failure beyond the double range.
// Values below the smallest normal double become subnormal (or zero), which is not a failure.
double storeAsDouble(long double value);

// One operation of the four ('*', '/', '+', '-'), computed in extended precision and stored as a
// double. Throws division by zero (x / 0), invalid operation (0 / 0) or overflow.
double calculate(double left, char16_t op, double right);

// Number to text: 15 significant digits, scientific form from 1E15 up and below 1E-4, "0" for
// both zeros.
Text FloatToStr(double value);

}  // namespace pekano
