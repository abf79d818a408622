#include "engine/answer.h"

#include <algorithm>

#include "engine/expression_normalisation.h"
#include "engine/flat_reduction.h"
#include "engine/gap_text.h"
#include "engine/numbers.h"

namespace pekano {
namespace {

// Bracket groups are reduced innermost first: the last "(" left in the text opens a group with no
// bracket inside. Each group's "(" lies left of the previous one, so the next one is found by
// looking left from there instead of counting "(" from the start, and the text is kept as a gap
// text whose gap follows the groups from right to left.

// The last "(" at or before position `from`.
int lastOpenBracket(const GapText& text, int from) {
  int p = from;
  while (p >= 1 && text.at(p) != u'(') --p;
  return p;
}

// Length of the group's content: up to its ")", or to the end of the text when no ")" follows
// (brackets in the wrong order, such as "3)+(4", pass the checks when their counts match).
int groupContentLength(const GapText& text, int open) {
  const int length = text.length();
  int p = open + 1;
  while (p <= length && text.at(p) != u')') ++p;
  return p - open - 1;
}

// Replaces the group opening at `open` by its value. The group is cut out before its value is
// computed, so when the value fails the text keeps neither.
void reduceBracketGroup(GapText& text, int open) {
  const int contentLength = groupContentLength(text, open);
  const Text content = text.copy(open + 1, contentLength);
  text.erase(open, contentLength + 2);
  const Text value = reduceFlatExpression(content);
  text.insert(open, value);
  // "2-(3-5)" must become "2+2", not "2--2".
  if (!value.empty() && value.front() == u'-') joinSigns(text, open);
}

// Reduces every bracket group of the expression, innermost first.
void reduceBracketGroups(Text& expression) {
  const auto groups = static_cast<int>(std::count(expression.begin(), expression.end(), u'('));
  if (groups == 0) return;
  GapText text(std::move(expression));
  int searchFrom = text.length();
  for (int group = 0; group < groups; ++group) {
    const int open = lastOpenBracket(text, searchFrom);
    reduceBracketGroup(text, open);
    // A sign merge rewrites only the character in front of the value, never a "(".
    searchFrom = open - 1;
  }
  expression = text.release();
}

// A result is a number or it is not an answer. A text without an operator comes back from the
// reductions as it is, whatever it holds ("1.2.3", "1E400", or nothing where an empty group
// was), so it is read as an operand is read, and fails as an operand would.
void requireNumber(const Text& value) {
  static_cast<void>(readOperand(value));
}

// The answer line: the normalised expression, "=" and the value, built in one piece (a line can
// be long).
Text answerLine(const Text& expression, const Text& value) {
  Text line;
  line.reserve(expression.size() + 1 + value.size());
  line += expression;
  line += u'=';
  line += value;
  return line;
}

}  // namespace

AnswerOutcome answerExpression(std::u16string_view line) {
  AnswerOutcome outcome;
  if (line.empty()) return outcome;
  Text expression(line);
  outcome.status = normaliseExpression(expression, &outcome.unreadCharacter);
  if (outcome.status != CheckStatus::Passed) {
    outcome.kind = AnswerKind::CheckFailed;
    return outcome;
  }
  outcome.expression = expression;
  try {
    reduceBracketGroups(expression);
    const Text value = reduceFlatExpression(std::move(expression));
    requireNumber(value);
    outcome.answerLine = answerLine(outcome.expression, value);
    outcome.kind = AnswerKind::Answered;
  } catch (const CalcError& error) {
    outcome.kind = AnswerKind::Failed;
    outcome.failure = FailureReport{error.kind(), failureText(error)};
  }
  return outcome;
}

}  // namespace pekano
