// Text and number primitives of the engine.
//
// The evaluator works on the expression as text, so its results depend on the exact clamping of
// these three text operations and on the exact number formatting. Every routine that reads or
// edits text by position goes through them (or through code that gives the same result).
// Positions are 1-based UTF-16 code unit indices.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pekano {

using Text = std::u16string;

// The four ways a number conversion or an operation can fail.
enum class FailureKind { Conversion, DivisionByZero, InvalidOperation, Overflow };

// The one exception of the engine's calculations. It abandons the calculation under way; the
// answer command catches it and returns it in its outcome.
class CalcError : public std::runtime_error {
 public:
  CalcError(FailureKind kind, Text message);

  FailureKind kind() const noexcept { return kind_; }
  // The bare message, without the full stop failureText() adds.
  const Text& message() const noexcept { return message_; }

 private:
  FailureKind kind_;
  Text message_;
};

[[noreturn]] void throwConversionFailure(std::u16string_view offered);

// The failure as the user reads it: the message, with a "." appended when the last character's
// code is above that of ".", so a message ending in a Japanese character gets one and "'' は…"
// too.
Text failureText(const CalcError& error);

inline int Length(const Text& s) {
  return static_cast<int>(s.size());
}

// Copy(s, index, count): start is clamped into [1, Length + 1], the count into what is left.
Text Copy(const Text& s, int index, int count);
// Delete(s, index, count): nothing when index is outside [1, Length] or count <= 0.
void Delete(Text& s, int index, int count);
// Insert(src, s, index): index < 1 inserts in front, index > Length + 1 appends.
void Insert(const Text& src, Text& s, int index);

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
