/*
 * Pairs each failure kind with its message in the exception that abandons a calculation, and turns
 * a caught one into the user's text.
 */
#include "engine/failures.h"

#include "engine/utf8.h"

namespace pekano {
namespace {

std::u16string_view arithmeticMessage(FailureKind kind) {
  switch (kind) {
    case FailureKind::DivisionByZero:
      return messages::kDivisionByZero;
    case FailureKind::InvalidOperation:
      return messages::kInvalidOperation;
    case FailureKind::Overflow:
      return messages::kOverflow;
    case FailureKind::Conversion:
      break;
  }
  // Conversion ends here with no text, since its message has to quote the offered input.
  return u"";
}

}  // namespace

// The base is initialised first, so toUtf8 reads message before the move.
CalcError::CalcError(FailureKind kind, Text message)
    : std::runtime_error(toUtf8(message)), kind_(kind), message_(std::move(message)) {}

void throwConversionFailure(std::u16string_view offered) {
  throw CalcError(FailureKind::Conversion, messages::notANumber(offered));
}

void throwArithmeticFailure(FailureKind kind) {
  throw CalcError(kind, Text(arithmeticMessage(kind)));
}

Text failureText(const CalcError& error) {
  Text text = error.message();
  // back() needs a non-empty text; a message already ending in "." gets no second one.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

}  // namespace pekano
