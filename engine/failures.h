// The failures of a calculation: their kinds, the exception that carries one out of the
// calculation under way, the messages the user reads and the text the error box shows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text_ops.h"

namespace pekano {

// The four ways a number conversion or an operation can fail.
enum class FailureKind { Conversion, DivisionByZero, InvalidOperation, Overflow };

namespace messages {

inline constexpr std::u16string_view kDivisionByZero = u"0 による浮動小数点数除算";
inline constexpr std::u16string_view kInvalidOperation = u"不正な浮動小数点数演算命令";
inline constexpr std::u16string_view kOverflow = u"浮動小数点数のオーバーフロー";

// A text that does not read as a number, quoted whole: "'1.2.3' は浮動小数点数ではありません".
inline Text notANumber(std::u16string_view offered) {
  Text message = u"'";
  message += offered;
  message += u"' は浮動小数点数ではありません";
  return message;
}

}  // namespace messages

// The one exception of the engine's calculations. It abandons the calculation under way; the
// answer command catches it and hands on what the user is to be told.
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

// The conversion failure quoting the offered text.
[[noreturn]] void throwConversionFailure(std::u16string_view offered);
// Division by zero, invalid operation or overflow, each with its fixed message.
[[noreturn]] void throwArithmeticFailure(FailureKind kind);

// The failure as the user reads it: the message, with a "." appended when the last character's
// code is above that of ".", so a message ending in a Japanese character gets one and "'' は…"
// too.
Text failureText(const CalcError& error);

// A failure as the answer command hands it on: what went wrong and the text the user reads.
struct FailureReport {
  FailureKind kind = FailureKind::Conversion;
  Text text;
};

}  // namespace pekano
