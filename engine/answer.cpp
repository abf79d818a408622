#include "engine/answer.h"

#include <algorithm>

#include "engine/classify_reduce.h"
#include "engine/gap_text.h"
#include "engine/normalise_check.h"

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
  const Text substr = text.copy(open + 1, contentLength);
  text.erase(open, contentLength + 2);
  const Text value = pans(substr);
  text.insert(value, open);
  // "2-(3-5)" must become "2+2", not "2--2".
  if (!value.empty() && value.front() == u'-') joinSigns(text, open);
}

// Reduces every bracket group of str. num counts the "(" up to the group being reduced, which is
// all of those left; it keeps that count when a group fails. str holds the text as far as the
// reduction got, also when a group fails.
void reduceBracketGroups(Text& str, std::int32_t& num) {
  const auto groups = static_cast<int>(std::count(str.begin(), str.end(), u'('));
  if (groups == 0) return;
  GapText text(std::move(str));
  int searchFrom = text.length();
  try {
    for (int j = groups; j >= 1; --j) {
      num = j;
      const int open = lastOpenBracket(text, searchFrom);
      reduceBracketGroup(text, open);
      // A sign merge rewrites only the character in front of the value, never a "(".
      searchFrom = open - 1;
    }
  } catch (const CalcError&) {
    str = text.release();
    throw;
  }
  str = text.release();
}

// The answer line: the expression as the line shows it, "=" and the value, built in one piece
// (a line can be long).
Text answerLine(const Text& expression, const Text& value) {
  Text line;
  line.reserve(expression.size() + 1 + value.size());
  line += expression;
  line += u'=';
  line += value;
  return line;
}

}  // namespace

void anser(ExpressionLine& window, WindowFields& fields) {
  Text line = window.lineText();
  if (line.empty()) return;
  fields.str = std::move(line);

  if (const std::u16string_view status = normaliseExpression(fields.str); !status.empty()) {
    fields.str = Text(status);
    window.setModeValue(mode::kIdle);
    window.enableTimer();
    return;
  }

  window.setLineText(fields.str);
  window.setCaption(Text(kPromptCaption));

  reduceBracketGroups(fields.str, fields.num);

  const Text value = pans(fields.str);
  window.setLineText(answerLine(window.lineText(), value));
  fields.mstr = window.lineText();
  window.focusLine();
  // The caret goes to the end of the answer line, however long it is.
  window.setCaretPosition(Length(window.lineText()));
  window.setModeValue(mode::kAnswerShowing);
}

}  // namespace pekano
