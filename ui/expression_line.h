// The one-line text field the expression is typed into.
#pragma once

#include <QLineEdit>

namespace pekano {

// It selects all its text when the focus comes to it from another control, and keeps its
// selection while another control holds the focus, so that a keypad key still finds the
// selection's start.
class ExpressionLine : public QLineEdit {
  Q_OBJECT

 public:
  // What the user may type or paste.
  static constexpr int kTypingLimit = 32767;

  explicit ExpressionLine(QWidget* parent = nullptr);

  // Writes the program's own text. An equal text changes nothing, not even the caret or the
  // selection. The limit is for typing and pasting: the answer line of an expression near the
  // limit is longer, and cutting it would lose the result, so a longer text widens the limit as
  // far as it needs, and the next shorter write narrows it again. roomAfter keeps that many more
  // characters free for typing and pasting.
  void writeText(const QString& text, int roomAfter = 0);

  // The caret as the keypad reads it: with a selection, the selection's start.
  int keypadCaret() const;

  // Moves the caret, clamped to the end of the text; a negative position only drops the
  // selection the line made when it got the focus.
  void placeCaret(int position);

  // Pastes the clipboard's text at the caret, replacing the selection, as QLineEdit::paste does,
  // but hands the line only as much of a long text as it can hold: QLineEdit works through the
  // whole clipboard text even when it keeps a small part of it, which takes a megabyte 70 ms.
  // A character whose surrogate pair the limit would cut is left out whole. Returns whether
  // anything went in.
  bool pasteWithinLimit();

  // Input methods ask this before they attach; the line answers that it takes none, so that
  // Return answers instead of committing a composition.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // Sent for every key press before the line handles the key itself.
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A paste is an undo step of its own. QLineEdit ends a step whenever the caret moves, and
  // insert() ends none, so the caret steps away and back, the selection kept.
  void separateUndoStep();
};

}  // namespace pekano
