/*
 * Runs the engine and the literal engine on the same input and reports where they differ. Each
 * result, including a raised CalcError, is first written out as text, and the two texts are then
 * compared, so a difference counts only if the description shows it. An empty string means
 * agreement; otherwise the report holds the input and both descriptions.
 */
#include "tests/reference/compare.h"

#include "engine/flat_reduction.h"
#include "engine/normalise_check.h"
#include "engine/utf8.h"
#include "tests/reference/literal_engine.h"

namespace pekano::reference {
namespace {

// The "?" after the switch is reached only by a value outside the listed enumerators. A new
// enumerator needs its own case, or it would be reported as "?".
const char* kindName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Nothing:
      return "nothing";
    case AnswerKind::CheckFailed:
      return "check failed";
    case AnswerKind::Answered:
      return "answered";
    case AnswerKind::Failed:
      return "failed";
  }
  return "?";
}

const char* statusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Passed:
      return "passed";
    case CheckStatus::WrongOrder:
      return "wrong order";
    case CheckStatus::EndsWithOperator:
      return "ends with an operator";
  }
  return "?";
}

const char* failureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::Conversion:
      return "conversion";
    case FailureKind::DivisionByZero:
      return "division by zero";
    case FailureKind::InvalidOperation:
      return "invalid operation";
    case FailureKind::Overflow:
      return "overflow";
  }
  return "?";
}

// The empty result is the signal for agreement, so callers test for emptiness.
std::string mismatch(const char* what, std::u16string_view input, const std::string& engine,
                     const std::string& reference) {
  if (engine == reference) return {};
  return std::string(what) + " 「" + toUtf8(input) + "」\nengine:\n" + engine + "\nreference:\n" +
         reference + '\n';
}

// The line is taken by value because normalise edits it in place; both engines thus start from the
// same text. The edited text is described even when the check fails, so the state left behind must
// agree too.
std::string describeNormalisation(CheckStatus (*normalise)(Text&), Text line) {
  const CheckStatus status = normalise(line);
  return std::string("status ") + statusName(status) + "\ntext " + toUtf8(line);
}

// A CalcError counts as a result, so two engines that fail agree only if kind and message match.
// Other exceptions pass through to the caller.
std::string describeReduction(Text (*reduce)(Text), const Text& flat) {
  try {
    return "value " + toUtf8(reduce(flat));
  } catch (const CalcError& error) {
    return describeFailure(error);
  }
}

}  // namespace

std::string describeFailure(const CalcError& error) {
  return std::string("failure ") + failureKindName(error.kind()) + ": " + toUtf8(error.message());
}

// The failure line appears only when a failure is present, so a failure on one side alone is also
// a mismatch.
std::string describeOutcome(const AnswerOutcome& outcome) {
  std::string out = std::string("kind ") + kindName(outcome.kind) + "\nstatus " +
                    statusName(outcome.status) + "\nexpression " + toUtf8(outcome.expression) +
                    "\nanswer line " + toUtf8(outcome.answerLine);
  if (outcome.failure) out += '\n' + describeFailure(*outcome.failure);
  return out;
}

std::string answerMismatch(std::u16string_view line) {
  return answerMismatch(line, answerExpression(line));
}

// Takes an outcome the caller already has, so the engine is not run again; only the literal engine
// runs here.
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

}  // namespace pekano::reference
