// A one-line text field that keeps its selection while another control has the focus.
#pragma once

#include <QLineEdit>

namespace pekano {

// It selects all its text when the focus comes to it from another control, and keeps its
// selection while another control holds the focus, so that a control acting on the line, a
// keypad key, still finds the selection's start.
class SelectionKeepingEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit SelectionKeepingEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  // Takes the focus back from another control of the window with the caret and the selection as
  // they were, instead of selecting everything as the focus coming from elsewhere does.
  void takeFocusKeepingCaret();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

  // Moves the caret, clamped to the end of the text; a negative position only drops the
  // selection the line made when it got the focus.
  void placeCaret(int position);
  // Selects `length` characters from `start` with the caret at the selection's start or end.
  void selectWithCaret(int start, int length, bool caretAtStart);
};

}  // namespace pekano
