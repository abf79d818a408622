#include "engine/answer.h"

#include <algorithm>

#include "engine/classify_reduce.h"
#include "engine/normalise_check.h"

namespace pekano {
namespace {

// Replaces the innermost bracket group that stands last in the text by its value. The group
// opens at the j-th "(" from the left; with j equal to the number of "(" left, that is the last
// one, so no bracket stands inside it. A group without its ")" runs to the end of the text.
void reduceBracketGroup(Text& str, int j, std::int32_t& num) {
  num = 0;
  int s1 = 0;
  int s2 = 0;
  Text substr;
  bool sw = false;
  const int length = Length(str);
  for (int i = 1; i <= length; ++i) {
    const Text c = Copy(str, i, 1);
    if (sw) {
      if (c == u")") break;
      substr += c;
      ++s2;
    }
    if (c == u"(") ++num;
    if (!sw && num == j) {
      sw = true;
      s1 = i;
    }
  }
  Delete(str, s1, s2 + 2);
  const Text value = pans(substr);
  Insert(value, str, s1);
  // "2-(3-5)" must become "2+2", not "2--2".
  if (!value.empty() && value.front() == u'-') joinSigns(str, s1);
}

}  // namespace

void anser(ExpressionLine& window, WindowFields& fields) {
  if (window.lineText().empty()) return;
  fields.str = window.lineText();

  if (const std::u16string_view status = normaliseExpression(fields.str); !status.empty()) {
    fields.str = Text(status);
    window.setModeValue(mode::kIdle);
    window.enableTimer();
    return;
  }

  window.setLineText(fields.str);
  window.setCaption(Text(kPromptCaption));

  const auto groups = static_cast<int>(std::count(fields.str.begin(), fields.str.end(), u'('));
  for (int j = groups; j >= 1; --j) reduceBracketGroup(fields.str, j, fields.num);

  window.setLineText(window.lineText() + u"=" + pans(fields.str));
  fields.mstr = window.lineText();
  window.focusLine();
  // The caret goes to the end of the answer line, however long it is.
  window.setCaretPosition(Length(window.lineText()));
  window.setModeValue(mode::kAnswerShowing);
}

}  // namespace pekano
