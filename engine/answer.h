// The answer command: evaluate the text of the expression line and say what should become of it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/expression_normalisation.h"
#include "engine/failures.h"
#include "engine/text_ops.h"

namespace pekano {

enum class AnswerKind {
  Nothing,      // the line is empty
  CheckFailed,  // the expression is malformed; status says how
  Answered,     // expression and answerLine are set
  Failed,       // an operand, an operation or the result failed; expression and failure are set
};

struct AnswerOutcome {
  AnswerKind kind = AnswerKind::Nothing;
  CheckStatus status = CheckStatus::Passed;
  // The character that stopped a check which names one (a character that is not read).
  Text unreadCharacter;
  // The normalised expression; when the calculation fails, it is what the user gets to correct.
  Text expression;
  // The expression, "=" and the value.
  Text answerLine;
  // What failed, and the text the user reads of it.
  std::optional<FailureReport> failure;
};

// Normalises and checks the line's text, reduces its bracket groups innermost first and then the
// flat expression that is left, and reads what that leaves as a number: the answer is the
// expression and that text. Never throws CalcError: a failure is part of the outcome.
AnswerOutcome answerExpression(std::u16string_view line);

}  // namespace pekano
