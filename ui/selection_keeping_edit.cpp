/*
 * Carries the selection and caret across focus changes: losing focus and taking it back on request
 * both read them before Qt's focus handling can alter them, then restore them with the caret at
 * the same end.
 */
#include "ui/selection_keeping_edit.h"

#include <QFocusEvent>
#include <algorithm>

namespace pekano {

void SelectionKeepingEdit::takeFocusKeepingCaret() {
  if (hasFocus()) return;
  const int caret = cursorPosition();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  // Can run focusInEvent, whose default branch selects everything, so the old state is read above.
  setFocus(Qt::OtherFocusReason);
  if (length > 0) {
    selectWithCaret(start, length, caret == start);
  } else {
    // Also drops that select-all.
    setCursorPosition(caret);
  }
}

void SelectionKeepingEdit::focusInEvent(QFocusEvent* event) {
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

void SelectionKeepingEdit::focusOutEvent(QFocusEvent* event) {
  const bool hadSelection = hasSelectedText();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  const bool caretAtStart = cursorPosition() == start;
  QLineEdit::focusOutEvent(event);
  // Qt keeps the selection for some reasons, such as a popup; only a dropped one is restored.
  if (hadSelection && !hasSelectedText()) selectWithCaret(start, length, caretAtStart);
}

void SelectionKeepingEdit::placeCaret(int position) {
  if (position < 0) {
    deselect();
    return;
  }
  setCursorPosition(std::min(position, static_cast<int>(text().size())));
}

void SelectionKeepingEdit::selectWithCaret(int start, int length, bool caretAtStart) {
  if (caretAtStart) {
    // A negative length leaves the caret at the left end: start 2, length 3 becomes
    // setSelection(5, -3), caret at 2.
    setSelection(start + length, -length);
  } else {
    setSelection(start, length);
  }
}

}  // namespace pekano
