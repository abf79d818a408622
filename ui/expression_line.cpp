#include "ui/expression_line.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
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

bool ExpressionLine::pasteWithinLimit() {
  if (isReadOnly()) return false;
  QString pasted = QGuiApplication::clipboard()->text();
  const qsizetype room = maxLength() - text().size() + selectedText().size();
  if (pasted.size() <= room) {
    paste();
    return !pasted.isEmpty();
  }
  pasted.truncate(std::max<qsizetype>(room, 0));
  if (!pasted.isEmpty() && pasted.back().isHighSurrogate()) pasted.chop(1);
  separateUndoStep();
  insert(pasted);
  separateUndoStep();
  return !pasted.isEmpty();
}

void ExpressionLine::separateUndoStep() {
  if (text().isEmpty()) return;
  const int caret = cursorPosition();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  setCursorPosition(caret == 0 ? 1 : 0);
  if (start < 0) {
    setCursorPosition(caret);
  } else if (caret == start) {
    setSelection(start + length, -length);
  } else {
    setSelection(start, length);
  }
}

void ExpressionLine::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event->key(), event->modifiers());
  if (event == QKeySequence::Paste) {
    pasteWithinLimit();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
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
    connect(action, &QAction::triggered, this, &ExpressionLine::pasteWithinLimit);
  }
  menu->popup(event->globalPos());
}

}  // namespace pekano
