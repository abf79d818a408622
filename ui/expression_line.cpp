#include "ui/expression_line.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

namespace pekano {

ExpressionLine::ExpressionLine(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kTypingLimit);
  // Expressions are typed in ASCII or pasted; a composing input method only gets in the way.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ExpressionLine::writeText(const QString& text, int roomAfter) {
  if (text == this->text()) return;
  const int needed = std::max(kTypingLimit, static_cast<int>(text.size()) + roomAfter);
  if (needed > maxLength()) setMaxLength(needed);
  setText(text);
  if (needed < maxLength()) setMaxLength(needed);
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
  if (hadSelection && !hasSelectedText()) {
    if (caretAtStart) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }
}

void ExpressionLine::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event->key(), event->modifiers());
  QLineEdit::keyPressEvent(event);
}

}  // namespace pekano
