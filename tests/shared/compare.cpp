/*
 * Holds the engine against the literal engine for whole lines, normalisation, flat reduction, and
 * the reading and writing of numbers. Each side's result or CalcError is turned into a
 * description, and the descriptions are compared as text. An empty return means agreement;
 * otherwise it is a report showing both sides. The engine's functions are called unqualified and
 * their counterparts through literal::, so the qualifier decides which side is being run.
 */
#include "tests/shared/compare.h"

#include <cstdio>

#include "engine/expression_normalisation.h"
#include "engine/flat_reduction.h"
#include "engine/numbers.h"
#include "engine/utf8.h"
#include "tests/shared/literal_engine.h"
#include "tests/shared/outcome_names.h"
#include "tests/shared/reference_numbers.h"

namespace pekano::reference {
namespace {

std::string mismatch(const char* what, std::u16string_view input, const std::string& engine,
                     const std::string& reference) {
  if (engine == reference) return {};
  return std::string(what) + " 「" + toUtf8(input) + "」\nengine:\n" + engine + "\nreference:\n" +
         reference + '\n';
}

// Takes kind and text separately because a caught CalcError offers them through methods, while the
// failure in an outcome holds them as fields.
std::string describeFailure(FailureKind kind, const Text& text) {
  return std::string("failure ") + failureKindName(kind) + ": " + toUtf8(text);
}

std::string describeOutcome(const AnswerOutcome& outcome) {
  std::string out = std::string("kind ") + answerKindName(outcome.kind) + "\nstatus " +
                    checkStatusName(outcome.status) + "\nunread " +
                    toUtf8(outcome.unreadCharacter) + "\nexpression " + toUtf8(outcome.expression) +
                    "\nanswer line " + toUtf8(outcome.answerLine);
  if (outcome.failure) out += '\n' + describeFailure(outcome.failure->kind, outcome.failure->text);
  return out;
}

// Both the text and the character reported through the pointer are compared. unread starts empty,
// so a run that writes nothing there is described with an empty entry.
std::string describeNormalisation(CheckStatus (*normalise)(Text&, Text*), Text line) {
  Text unread;
  const CheckStatus status = normalise(line, &unread);
  return std::string("status ") + checkStatusName(status) + "\nunread " + toUtf8(unread) +
         "\ntext " + toUtf8(line);
}

std::string describeReduction(Text (*reduce)(Text), const Text& flat) {
  try {
    return "value " + toUtf8(reduce(flat));
  } catch (const CalcError& error) {
    return describeFailure(error.kind(), error.message());
  }
}

// A double to the last bit: its hexadecimal form, which is exact.
std::string describeValue(double value) {
  // The longest finite double in this form, such as -0x1.fffffffffffffp+1023, takes 24 characters,
  // so 64 leaves ample room. Unlike ==, the form keeps 0 and -0 apart.
  char text[64];
  std::snprintf(text, sizeof text, "value %a", value);
  return text;
}

// Read is a template parameter so that a plain function and the lambdas below can both be passed.
// A CalcError raised anywhere inside read is described as the result.
template <class Read>
std::string describeReading(Read read, const Text& text) {
  try {
    return describeValue(read(text));
  } catch (const CalcError& error) {
    return describeFailure(error.kind(), error.message());
  }
}

}  // namespace

std::string answerMismatch(std::u16string_view line) {
  return answerMismatch(line, answerExpression(line));
}

// Lets a caller have an outcome it already holds compared without a second engine run.
std::string answerMismatch(std::u16string_view line, const AnswerOutcome& engineOutcome) {
  return mismatch("line", line, describeOutcome(engineOutcome),
                  describeOutcome(literal::answerExpression(line)));
}

std::string normalisationMismatch(const Text& line) {
  return mismatch("line", line, describeNormalisation(normaliseExpression, line),
                  describeNormalisation(literal::normaliseExpression, line));
}

std::string flatReductionMismatch(const Text& flat) {
  return mismatch("flat text", flat, describeReduction(reduceFlatExpression, flat),
                  describeReduction(literal::reduceFlatExpression, flat));
}

// Checks two engine routes to the same double against one reference: readOperand directly, and
// readNumber followed by storeAsDouble. Both must match in the last bit, or fail with the same
// kind and message.
std::string operandReadingMismatch(const Text& text) {
  const std::string reference = describeReading(literal::readOperand, text);
  const std::string engineOperand =
      describeReading([](const Text& t) { return readOperand(t); }, text);
  const std::string engineNumber =
      describeReading([](const Text& t) { return storeAsDouble(readNumber(t)); }, text);
  const std::string throughOperand =
      mismatch("operand (readOperand)", text, engineOperand, reference);
  // The first route's mismatch is returned alone, so a difference in the second shows only once
  // the first agrees.
  if (!throughOperand.empty()) return throughOperand;
  return mismatch("operand (readNumber, storeAsDouble)", text, engineNumber, reference);
}

// The report names the value in its exact hexadecimal form, because the decimal writing is the
// very thing in dispute. No CalcError is caught here; one raised while formatting reaches the
// caller.
std::string numberWritingMismatch(double value) {
  const std::string engine = toUtf8(formatNumber(value));
  const std::string reference = toUtf8(literal::formatNumber(value));
  if (engine == reference) return {};
  return describeValue(value) + "\nengine:\n" + engine + "\nreference:\n" + reference + '\n';
}

}  // namespace pekano::reference
