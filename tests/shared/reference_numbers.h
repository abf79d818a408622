// Number text for the reference engine, written apart from the engine's own: reading follows the
// rules of a number's text character by character and finds the nearest extended value by
// comparing exact decimal expansions, which the C library prints for any long double; writing
// takes the C library's correctly rounded digits of a double and rounds and lays them out by the
// rules. None of it calls the engine's number routines, so a fault in those shows up as a
// difference between the engine and the reference.
#pragma once

#include "engine/failures.h"
#include "engine/text_ops.h"

namespace pekano::literal {

// The whole text read as a number and stored as a double: spaces, an optional sign, digits with
// an optional ".", an optional exponent whose reading stops once it reaches 500, spaces. The
// value is rounded to the nearest extended value (ties to even) and then to the nearest double.
// Throws the conversion failure quoting the text when it is not a number or its value is beyond
// the extended range, and the overflow failure when it is beyond the double range.
double readOperand(const Text& text);

// left op right in extended precision, rounded to the nearest double. Throws division by zero,
// invalid operation (0 / 0) or overflow.
double calculate(double left, char16_t op, double right);

// 15 significant digits, rounded half up from the 18 correctly rounded ones; scientific form from
// 1E15 up and below 1E-4; "0" for both zeros.
Text formatNumber(double value);

}  // namespace pekano::literal
