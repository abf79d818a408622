#include "ui/line_after_answer.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace pekano {
namespace {

// The part of the two texts the edit left alone: the first `prefix` characters and the last
// `suffix`. The edit replaced answerLine[prefix, size - suffix) by editedLine[prefix, size -
// suffix).
struct UnchangedEnds {
  qsizetype prefix = 0;
  qsizetype suffix = 0;
};

qsizetype commonPrefix(const QString& a, const QString& b, qsizetype limit) {
  qsizetype length = 0;
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// Where the edit ended tells which characters it left after it. A text typed or pasted, or a
// deletion, leaves the caret at the end of what it inserted, so an insertion that repeats the
// characters around it is still placed where it happened.
std::optional<UnchangedEnds> endsFromEditEnd(const QString& answerLine, const QString& editedLine,
                                             qsizetype editEnd) {
  if (editEnd < 0 || editEnd > editedLine.size()) return std::nullopt;
  const qsizetype suffix = editedLine.size() - editEnd;
  if (suffix > answerLine.size() ||
      QStringView(editedLine).sliced(editEnd) != QStringView(answerLine).last(suffix)) {
    return std::nullopt;
  }
  const qsizetype limit = std::min(editEnd, answerLine.size() - suffix);
  return UnchangedEnds{commonPrefix(answerLine, editedLine, limit), suffix};
}

// Without a usable edit end: the longest unchanged start, then the longest unchanged end.
UnchangedEnds endsFromTexts(const QString& answerLine, const QString& editedLine) {
  const auto shorter = std::min(answerLine.size(), editedLine.size());
  UnchangedEnds ends{commonPrefix(answerLine, editedLine, shorter), 0};
  while (ends.suffix < shorter - ends.prefix &&
         answerLine[answerLine.size() - 1 - ends.suffix] ==
             editedLine[editedLine.size() - 1 - ends.suffix]) {
    ++ends.suffix;
  }
  return ends;
}

}  // namespace

TextAndCaret lineAfterAnswerEdit(const QString& answerLine, const QString& editedLine,
                                 int editEnd) {
  const UnchangedEnds ends = endsFromEditEnd(answerLine, editedLine, editEnd)
                                 .value_or(endsFromTexts(answerLine, editedLine));
  const qsizetype equals = answerLine.indexOf(u'=');
  if (equals >= 0 && ends.prefix >= equals) {
    const QString inserted =
        editedLine.mid(ends.prefix, editedLine.size() - ends.prefix - ends.suffix);
    const QString line = answerLine.left(equals) + inserted;
    return {line, static_cast<int>(line.size())};
  }
  const qsizetype cut = editedLine.indexOf(u'=');
  const QString line = cut >= 0 ? editedLine.left(cut) : editedLine;
  return {line, std::min(editEnd, static_cast<int>(line.size()))};
}

}  // namespace pekano
