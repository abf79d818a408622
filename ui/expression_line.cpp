#include "ui/expression_line.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "ui/deferred_text.h"
#include "ui/japanese_font.h"

namespace pekano {
namespace {

int typingLimitFor(const QString& text, int roomAfter = 0) {
  return std::max(ExpressionLine::kTypingLimit, static_cast<int>(text.size()) + roomAfter);
}

}  // namespace

// The line asks its validator about every change of its text before the change shows, typing,
// pasting, deleting, undoing, dropping and the program's own writes alike, and the validator
// may rewrite the change. The one place that sees every edit of a shown answer line as it comes.
class ExpressionLine::FirstEditOfAnswer final : public QValidator {
 public:
  explicit FirstEditOfAnswer(ExpressionLine& line) : QValidator(&line), line_(line) {}

  // The line also asks, with its text as it stands, whether that text is acceptable: on Return
  // and when it loses the focus. An answer line unchanged is not an edit.
  State validate(QString& text, int& caret) const override {
    if (line_.shownAnswer_ && text != *line_.shownAnswer_) {
      const LineAfterAnswer after = line_.leaveAnswer(text, caret);
      text = after.text;
      caret = after.caret;
      line_.limitToNarrow_ = true;
    }
    return Acceptable;
  }

 private:
  ExpressionLine& line_;
};

ExpressionLine::ExpressionLine(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kTypingLimit);
  // Expressions are typed in ASCII or pasted; a composing input method only gets in the way.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setValidator(new FirstEditOfAnswer(*this));
  connect(this, &QLineEdit::textChanged, this, &ExpressionLine::narrowLimitAfterFirstEdit);
  // A status message is about the text it came with.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!accessibleDescription().isEmpty()) setAccessibleDescription({});
  });
  dropShaping();
}

bool ExpressionLine::dropShaping() {
  if (font().styleStrategy() & QFont::PreferNoShaping) return false;
  setFont(unshaped(font()));
  return true;
}

void ExpressionLine::changeEvent(QEvent* event) {
  // Setting the font again comes back here once, with the font as it should be.
  if (event->type() == QEvent::FontChange && dropShaping()) return;
  QLineEdit::changeEvent(event);
}

void ExpressionLine::writeText(const QString& text, int editEnd) {
  if (text == this->text()) return;
  const LineAfterAnswer after =
      shownAnswer_ ? leaveAnswer(text, editEnd) : LineAfterAnswer{text, editEnd};
  setTextWithLimit(after.text, typingLimitFor(after.text));
  placeCaret(after.caret);
}

void ExpressionLine::showAnswer(const QString& answerLine) {
  // The expression holds no "=": the first one ends it.
  const QString expression = answerLine.left(answerLine.indexOf(u'='));
  const int roomAfter = std::max(1, kTypingLimit - static_cast<int>(expression.size()));
  setTextWithLimit(answerLine, typingLimitFor(answerLine, roomAfter));
  shownAnswer_ = text();
  recall_.remember(expression);
  setFocus(Qt::OtherFocusReason);
  placeCaret(static_cast<int>(text().size()));
}

std::optional<QString> ExpressionLine::textAfterLastEquals() const {
  const QString line = text();
  const qsizetype equals = line.lastIndexOf(u'=');
  if (equals < 0) return std::nullopt;
  return line.mid(equals + 1);
}

LineAfterAnswer ExpressionLine::leaveAnswer(const QString& editedLine, int editEnd) {
  const QString answerLine = *std::exchange(shownAnswer_, std::nullopt);
  emit answerLeft(answerLine);
  return lineAfterAnswerEdit(answerLine, editedLine, editEnd);
}

void ExpressionLine::setTextWithLimit(const QString& text, int limit) {
  if (limit > maxLength()) setMaxLength(limit);
  setText(text);
  if (limit < maxLength()) setMaxLength(limit);
  // Setting the text empties the line's undo history.
  beforeRecalls_.clear();
}

void ExpressionLine::narrowLimitAfterFirstEdit() {
  if (std::exchange(limitToNarrow_, false)) narrowLimitToText();
}

void ExpressionLine::narrowLimitToText() {
  const int limit = typingLimitFor(text());
  if (limit >= maxLength()) return;
  // A new limit puts the caret at the end of the line.
  const int caret = cursorPosition();
  setMaxLength(limit);
  setCursorPosition(caret);
}

int ExpressionLine::keypadCaret() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

void ExpressionLine::placeCaret(int position) {
  if (position < 0) {
    deselect();
    return;
  }
  setCursorPosition(std::min(position, static_cast<int>(text().size())));
}

void ExpressionLine::insertAtCaret(char16_t character) {
  const int caret = keypadCaret();
  writeFromKeypad(text().insert(caret, QChar(character)), caret + 1);
}

void ExpressionLine::deleteBeforeCaret() {
  const int caret = keypadCaret();
  writeFromKeypad(caret > 0 ? text().remove(caret - 1, 1) : text(), caret - 1);
}

void ExpressionLine::clearFromKeypad() {
  writeFromKeypad({}, 0);
}

void ExpressionLine::writeFromKeypad(const QString& text, int caretAfter) {
  writeText(text, std::max(caretAfter, 0));
  // The key took the focus, and taking it back selects everything; placing the caret drops that
  // selection again. At -1, a delete at the line's start, the caret stays at the end.
  setFocus(Qt::OtherFocusReason);
  placeCaret(caretAfter);
}

void ExpressionLine::takeFocusKeepingCaret() {
  if (hasFocus()) return;
  const int caret = cursorPosition();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  setFocus(Qt::OtherFocusReason);
  if (length > 0) {
    selectWithCaret(start, length, caret == start);
  } else {
    setCursorPosition(caret);
  }
}

void ExpressionLine::selectWithCaret(int start, int length, bool caretAtStart) {
  if (caretAtStart) {
    setSelection(start + length, -length);
  } else {
    setSelection(start, length);
  }
}

QVariant ExpressionLine::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void ExpressionLine::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::MouseFocusReason:         // the click places the caret itself
    case Qt::ActiveWindowFocusReason:  // the window came back; the line never lost the focus
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return;
    default:
      selectAll();
  }
}

void ExpressionLine::focusOutEvent(QFocusEvent* event) {
  const bool hadSelection = hasSelectedText();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  const bool caretAtStart = cursorPosition() == start;
  QLineEdit::focusOutEvent(event);
  if (hadSelection && !hasSelectedText()) selectWithCaret(start, length, caretAtStart);
}

ExpressionLine::PasteOutcome ExpressionLine::pasteIfItFits() {
  if (isReadOnly()) return PasteOutcome::NothingToPaste;
  const qsizetype room = maxLength() - text().size() + selectedText().size();
  const std::optional<qsizetype> length = lengthIfItFits(QClipboard::Clipboard, room);
  if (!length) return PasteOutcome::TooLong;
  paste();
  return *length > 0 ? PasteOutcome::Pasted : PasteOutcome::NothingToPaste;
}

std::optional<qsizetype> ExpressionLine::lengthIfItFits(QClipboard::Mode mode, qsizetype room) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const auto* deferred = dynamic_cast<const DeferredText*>(clipboard->mimeData(mode));
  const qsizetype length =
      deferred != nullptr ? deferred->textLength() : clipboard->text(mode).size();
  if (length <= room) return length;
  emit pasteRefused();
  return std::nullopt;
}

void ExpressionLine::describeStatus(const QString& message) {
  setAccessibleDescription(message);
}

bool ExpressionLine::pastesSelection(const QMouseEvent& event) const {
  return event.button() == Qt::MiddleButton && !isReadOnly() &&
         QGuiApplication::clipboard()->supportsSelection();
}

void ExpressionLine::mousePressEvent(QMouseEvent* event) {
  if (!pastesSelection(*event)) {
    QLineEdit::mousePressEvent(event);
    return;
  }
  middlePress_ = event->position().toPoint();
  event->accept();
}

void ExpressionLine::mouseReleaseEvent(QMouseEvent* event) {
  // QLineEdit pastes at the place the press put the caret, the selection dropped.
  if (pastesSelection(*event) &&
      !lengthIfItFits(QClipboard::Selection, maxLength() - text().size())) {
    event->accept();
    return;
  }
  if (pastesSelection(*event)) setCursorPosition(cursorPositionAt(middlePress_));
  QLineEdit::mouseReleaseEvent(event);
}

void ExpressionLine::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event->key(), event->modifiers());
  if (event == QKeySequence::Paste) {
    pasteIfItFits();
    event->accept();
    return;
  }
  if (recallFor(*event)) {
    event->accept();
    return;
  }
  const QString before = text();
  QLineEdit::keyPressEvent(event);
  if (event == QKeySequence::Undo && text() != before) restoreCaretUndoneFromRecall();
}

bool ExpressionLine::recallFor(const QKeyEvent& event) {
  // The numeric keypad's arrows are the same keys.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  std::optional<ExpressionRecall::Line> line;
  if (event.key() == Qt::Key_Up) {
    line = recall_.back(text(), cursorPosition(), answerShowing());
  } else if (event.key() == Qt::Key_Down) {
    line = recall_.forward(text());
  } else {
    return false;
  }
  if (line) replaceAsOneEdit(*line);
  return true;
}

void ExpressionLine::replaceAsOneEdit(const ExpressionRecall::Line& line) {
  if (line.text != text()) {
    beforeRecalls_.push_back({text(), cursorPosition()});
    // A longer limit empties the undo history, but the replaced text still goes into it below.
    const int limit = typingLimitFor(line.text);
    if (limit > maxLength()) setMaxLength(limit);
    // Replacing the selection is one step of the undo history; setting the text would empty it.
    // On an answer line, this is the answer's first edit. With the caret at the selection's
    // start, the replacement always moves it: a screen reader says the line when the caret moves
    // after Up or Down, also from one expression to another as long.
    selectWithCaret(0, static_cast<int>(text().size()), true);
    insert(line.text);
    narrowLimitToText();
  }
  setCursorPosition(std::min(line.caret, static_cast<int>(text().size())));
}

void ExpressionLine::restoreCaretUndoneFromRecall() {
  if (beforeRecalls_.empty() || beforeRecalls_.back().text != text()) return;
  setCursorPosition(beforeRecalls_.back().caret);
  beforeRecalls_.pop_back();
}

void ExpressionLine::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard menu names its paste command by nothing but its text, which ends in the
  // shortcut.
  const QString pasteShortcut =
      u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(pasteShortcut)) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, &ExpressionLine::pasteIfItFits);
  }
  menu->popup(event->globalPos());
}

}  // namespace pekano
