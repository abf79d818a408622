/*
 * Turns raw fuzzer bytes into an engine call and checks that the outcome is one of the defined
 * ones. The first byte picks a runner in checkInput, which decodes the remaining bytes and calls
 * the engine. The runner checks rules that hold at any length and, for short texts and for each
 * printed double, also compares with the reference. A broken rule travels as a thrown
 * UndefinedOutcome up to undefinedOutcomeOf, which turns it into text, and runInput turns that
 * text into an abort. No state is kept between inputs.
 */
#include "tests/shared/fuzz_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/answer.h"
#include "engine/flat_reduction.h"
#include "engine/numbers.h"
#include "engine/utf8.h"
#include "tests/shared/compare.h"

namespace pekano::fuzz {
namespace {

// The reference rescans the whole text for every operation; beyond this it would slow the
// fuzzer down without finding more.
constexpr std::size_t kReferenceUnits = 400;

// Carries the reason for an undefined outcome out of the checks, to undefinedOutcomeOf.
struct UndefinedOutcome {
  // Must not be empty: runInput takes an empty text to mean that the outcome was defined.
  std::string what;
};

[[noreturn]] void undefinedOutcome(const std::string& what) {
  throw UndefinedOutcome{what};
}

void require(bool holds, const char* what) {
  if (!holds) undefinedOutcome(what);
}

void requireNoMismatch(const std::string& mismatch) {
  if (!mismatch.empty()) undefinedOutcome("the engine and the reference differ on " + mismatch);
}

// Cuts by UTF-16 units, so the last character kept can be the first half of a surrogate pair.
Text capped(Text text) {
  if (text.size() > kMaxLineUnits) text.resize(kMaxLineUnits);
  return text;
}

bool isKnownKind(FailureKind kind) {
  return kind == FailureKind::Conversion || kind == FailureKind::DivisionByZero ||
         kind == FailureKind::InvalidOperation || kind == FailureKind::Overflow;
}

void checkFailure(FailureKind kind, const Text& message) {
  require(isKnownKind(kind), "unknown failure kind");
  require(!message.empty(), "failure without a message");
}

// The answer command must end in one of its defined outcomes, and short lines as the reference's.
void runAnswer(const Text& line) {
  const AnswerOutcome outcome = answerExpression(line);
  switch (outcome.kind) {
    case AnswerKind::Nothing:
      require(line.empty(), "nothing came of a line that is not empty");
      break;
    case AnswerKind::CheckFailed:
      require(outcome.status != CheckStatus::Passed, "a check failed without its status");
      break;
    case AnswerKind::Answered:
      // For the expression 1+2 the line must start with "1+2="; the value after it is judged only
      // by the reference comparison below.
      require(outcome.answerLine.starts_with(outcome.expression + u"="),
              "answer line without the expression and \"=\"");
      break;
    case AnswerKind::Failed:
      require(outcome.failure.has_value(), "failed without a failure");
      checkFailure(outcome.failure->kind, outcome.failure->text);
      break;
    default:
      undefinedOutcome("unknown outcome");
  }
  // Together with the CheckFailed case above, this ties the two fields: the kind is CheckFailed
  // exactly when the status is not Passed.
  require(outcome.kind == AnswerKind::CheckFailed || outcome.status == CheckStatus::Passed,
          "a status without a failed check");
  if (line.size() > kReferenceUnits) return;
  // Hands over the outcome already computed, so the engine does not work through the line a second
  // time.
  requireNoMismatch(reference::answerMismatch(line, outcome));
}

void runReduction(const Text& flat) {
  try {
    reduceFlatExpression(flat);
  } catch (const CalcError& error) {
    checkFailure(error.kind(), error.message());
  }
  // Reached after a CalcError too, because the reference must then fail in the same way.
  if (flat.size() > kReferenceUnits) return;
  requireNoMismatch(reference::flatReductionMismatch(flat));
}

// A printed number reads back, to within the 15 digits it was printed with, and is printed as the
// reference prints it.
void checkPrintedNumber(double value) {
  requireNoMismatch(reference::numberWritingMismatch(value));
  const Text printed = formatNumber(value);
  require(!printed.empty(), "formatNumber gave the empty text");
  require(printed.find_first_not_of(u"0123456789.-E") == Text::npos,
          "formatNumber wrote a character outside a number");
  const double reread = storeAsDouble(readNumber(printed));
  // Rounding to 15 digits moves a value by at most 5e-15 of itself, which 1e-14 covers. The floor
  // serves the subnormals, where the product vanishes: 1e-310 * 1e-14 rounds to 0, while 15 digits
  // are more than such a double can hold.
  const double tolerance = std::max(std::fabs(value) * 1e-14, 1e-320);
  require(std::fabs(reread - value) <= tolerance, "a printed number reads back as another value");
}

void runReadNumber(const Text& text) {
  if (text.size() <= kReferenceUnits) requireNoMismatch(reference::operandReadingMismatch(text));
  double value = 0;
  try {
    value = storeAsDouble(readNumber(text));
  } catch (const CalcError& error) {
    require(error.kind() == FailureKind::Conversion || error.kind() == FailureKind::Overflow,
            "reading a number failed with an arithmetic failure");
    checkFailure(error.kind(), error.message());
    return;
  }
  // Stands outside the try, so a CalcError from reading the printed text back is not accepted as a
  // failure of the input.
  checkPrintedNumber(value);
}

void runFormatNumber(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return;
  double value = 0;
  // Copied byte by byte because the data follows the selector byte and need not be aligned for a
  // double. Bytes after the first eight are ignored.
  std::memcpy(&value, data, sizeof value);
  // Infinities and NaNs never reach formatNumber: every operation and conversion fails before it
  // would produce one.
  if (!std::isfinite(value)) return;
  checkPrintedNumber(value);
}

Text fromUtf16Units(const std::uint8_t* data, std::size_t size) {
  Text text;
  // Comparing i + 1 with size drops an odd last byte and also copes with size 0, where size - 1
  // would wrap around.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    // The low byte comes first: 0x0B 0xFF gives 0xFF0B, the full-width plus.
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  return text;
}

Text fromUtf8Bytes(const std::uint8_t* data, std::size_t size) {
  return fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

void checkInput(const std::uint8_t* data, std::size_t size) {
  // Must come first: without a selector byte, data[0] would be read out of bounds and size - 1
  // would wrap around.
  if (size == 0) return;
  const std::uint8_t selector = data[0];
  const std::uint8_t* rest = data + 1;
  const std::size_t restSize = size - 1;
  // The remainder gives each byte value a runner: the character "0" is 48, and 48 % 5 = 3 selects
  // runFormatNumber.
  switch (selector % 5) {
    case 0:
      runAnswer(capped(fromUtf8Bytes(rest, restSize)));
      break;
    case 1:
      runAnswer(capped(fromUtf16Units(rest, restSize)));
      break;
    case 2:
      runReadNumber(capped(fromUtf8Bytes(rest, restSize)));
      break;
    case 3:
      runFormatNumber(rest, restSize);
      break;
    default:
      runReduction(capped(fromUtf8Bytes(rest, restSize)));
      break;
  }
}

}  // namespace

std::string undefinedOutcomeOf(const std::uint8_t* data, std::size_t size) {
  try {
    // Only UndefinedOutcome is caught here; an exception of another type passes through to the
    // caller.
    checkInput(data, size);
  } catch (const UndefinedOutcome& outcome) {
    return outcome.what;
  }
  return {};
}

void runInput(const std::uint8_t* data, std::size_t size) {
  const std::string what = undefinedOutcomeOf(data, size);
  if (what.empty()) return;
  std::fprintf(stderr, "undefined outcome: %s\n", what.c_str());
  std::abort();
}

}  // namespace pekano::fuzz
