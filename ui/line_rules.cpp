#include "ui/line_rules.h"

#include <algorithm>
#include <utility>

#include "ui/line_after_answer.h"

namespace pekano {
namespace {

// A text longer than the limit, an expression the program cleaned up or one recalled, is shown
// whole: the limit is for what the user adds.
int typingLimitFor(const QString& text, int roomAfter = 0) {
  return std::max(LineRules::kTypingLimit, static_cast<int>(text.size()) + roomAfter);
}

int clampedToText(int caret, const QString& text) {
  return std::min(caret, static_cast<int>(text.size()));
}

}  // namespace

LineChange LineRules::showAnswer(const QString& answerLine) {
  // The expression holds no "=": the first one ends it.
  const QString expression = answerLine.left(answerLine.indexOf(u'='));
  const int roomAfter = std::max(1, kTypingLimit - static_cast<int>(expression.size()));
  typingLimit_ = typingLimitFor(answerLine, roomAfter);
  shownAnswer_ = answerLine;
  recall_.remember(expression);
  // Setting the text empties the line's undo history.
  beforeRecalls_.clear();
  return {{answerLine, static_cast<int>(answerLine.size())}, typingLimit_, std::nullopt};
}

std::optional<LineChange> LineRules::write(const QString& current, const TextAndCaret& wanted) {
  if (wanted.text == current) return std::nullopt;
  LineChange change = shownAnswer_ ? leaveAnswer(wanted) : LineChange{wanted, 0, std::nullopt};
  change.line.caret = clampedToText(change.line.caret, change.line.text);
  change.typingLimit = typingLimit_ = typingLimitFor(change.line.text);
  beforeRecalls_.clear();
  return change;
}

std::optional<LineChange> LineRules::edit(const TextAndCaret& edited) {
  // The line also asks about its text as it stands, on Return and when it loses the focus: an
  // answer line unchanged is not an edit.
  if (!shownAnswer_ || edited.text == *shownAnswer_) return std::nullopt;
  LineChange change = leaveAnswer(edited);
  change.typingLimit = typingLimit_ = std::min(typingLimit_, typingLimitFor(change.line.text));
  return change;
}

LineChange LineRules::leaveAnswer(const TextAndCaret& edited) {
  const QString answerLine = *std::exchange(shownAnswer_, std::nullopt);
  return {lineAfterAnswerEdit(answerLine, edited.text, edited.caret), typingLimit_, answerLine};
}

KeypadEdit LineRules::insertFromKeypad(const QString& current, int keypadCaret,
                                       char16_t character) {
  return fromKeypad(current, QString(current).insert(keypadCaret, QChar(character)),
                    keypadCaret + 1);
}

KeypadEdit LineRules::deleteFromKeypad(const QString& current, int keypadCaret) {
  return fromKeypad(current,
                    keypadCaret > 0 ? QString(current).remove(keypadCaret - 1, 1) : current,
                    keypadCaret - 1);
}

KeypadEdit LineRules::clearFromKeypad(const QString& current) {
  return fromKeypad(current, {}, 0);
}

KeypadEdit LineRules::fromKeypad(const QString& current, const QString& wanted, int caretAfter) {
  std::optional<LineChange> change = write(current, {wanted, std::max(caretAfter, 0)});
  const int caret =
      caretAfter < 0 ? -1 : clampedToText(caretAfter, change ? change->line.text : current);
  return {std::move(change), caret};
}

std::optional<RecallChange> LineRules::recall(RecallStep step, const TextAndCaret& current) {
  const std::optional<TextAndCaret> found =
      step == RecallStep::Back ? recall_.back(current.text, current.caret, answerShowing())
                               : recall_.forward(current.text);
  if (!found) return std::nullopt;
  if (found->text == current.text) {
    return RecallChange{
        {{current.text, clampedToText(found->caret, current.text)}, typingLimit_, std::nullopt},
        false};
  }
  beforeRecalls_.push_back(current);
  // Replacing the whole line is an answer line's first edit; a recalled expression holds no
  // "=", so what it leaves is the expression itself.
  LineChange change = shownAnswer_
                          ? leaveAnswer({found->text, static_cast<int>(found->text.size())})
                          : LineChange{*found, 0, std::nullopt};
  change.line.caret = clampedToText(found->caret, change.line.text);
  change.typingLimit = typingLimit_ = typingLimitFor(change.line.text);
  return RecallChange{std::move(change), true};
}

std::optional<int> LineRules::caretAfterUndo(const QString& undone) {
  if (beforeRecalls_.empty() || beforeRecalls_.back().text != undone) return std::nullopt;
  const int caret = beforeRecalls_.back().caret;
  beforeRecalls_.pop_back();
  return caret;
}

bool LineRules::pasteFits(qsizetype textLength, qsizetype replaced, qsizetype pasteLength) const {
  return pasteLength <= typingLimit_ - textLength + replaced;
}

void LineRules::forgetAnswered() {
  recall_.forgetAll();
}

std::optional<QString> textAfterLastEquals(const QString& line) {
  const qsizetype equals = line.lastIndexOf(u'=');
  if (equals < 0) return std::nullopt;
  return line.mid(equals + 1);
}

}  // namespace pekano
