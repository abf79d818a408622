#include "ui/line_after_answer.h"

#include <algorithm>

namespace pekano {

LineAfterAnswer lineAfterAnswerEdit(const QString& answerLine, const QString& editedLine,
                                    int caret) {
  // The edit replaced answerLine[prefix, end - suffix) by editedLine[prefix, end - suffix).
  const auto shorter = std::min(answerLine.size(), editedLine.size());
  qsizetype prefix = 0;
  while (prefix < shorter && answerLine[prefix] == editedLine[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         answerLine[answerLine.size() - 1 - suffix] == editedLine[editedLine.size() - 1 - suffix]) {
    ++suffix;
  }
  const qsizetype equals = answerLine.indexOf(u'=');
  if (equals >= 0 && prefix >= equals) {
    const QString inserted = editedLine.mid(prefix, editedLine.size() - prefix - suffix);
    const QString line = answerLine.left(equals) + inserted;
    return {line, static_cast<int>(line.size())};
  }
  const qsizetype cut = editedLine.indexOf(u'=');
  const QString line = cut >= 0 ? editedLine.left(cut) : editedLine;
  return {line, std::min(caret, static_cast<int>(line.size()))};
}

}  // namespace pekano
