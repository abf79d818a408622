// The one-line text field the expression is typed into.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <optional>
#include <vector>

#include "ui/expression_recall.h"
#include "ui/line_after_answer.h"

namespace pekano {

// It selects all its text when the focus comes to it from another control, and keeps its
// selection while another control holds the focus, so that a keypad key still finds the
// selection's start.
//
// It shows an answer line until the line's first edit, whoever makes it: the user typing,
// pasting or deleting, or the program through writeText. That edit leaves the expression with
// the edit kept (lineAfterAnswerEdit), in one change of the text, and answerLeft hands the
// answer line on for the history.
class ExpressionLine : public QLineEdit {
  Q_OBJECT

 public:
  // What the user may type or paste.
  static constexpr int kTypingLimit = 32767;

  explicit ExpressionLine(QWidget* parent = nullptr);

  // Writes the program's own text, the caret going to editEnd, where the edit ended. An equal
  // text changes nothing, not even the caret or the selection. While an answer line shows, this
  // is its first edit.
  void writeText(const QString& text, int editEnd);

  // Shows an answer line, the expression, "=" and the result, until the first edit, with the
  // focus and the caret at its end, however long it is. The typing limit is for typing and
  // pasting: the answer line of an expression near the limit is longer, and cutting it would lose
  // the result, so the limit widens as far as the answer line needs plus the room the expression
  // leaves under the limit (at least one character, so that the first key after an answer is
  // kept), and narrows again with the first edit.
  void showAnswer(const QString& answerLine);

  // What follows the line's last "=", the answer of an answer line; nothing without an "=".
  std::optional<QString> textAfterLastEquals() const;

  // Forgets the answered expressions: what the user cleared from the history does not come back.
  void forgetAnswered() { recall_.forgetAll(); }

  // Whether an answer line shows, unchanged since it was answered.
  bool answerShowing() const { return shownAnswer_.has_value(); }

  // Moves the caret, clamped to the end of the text; a negative position only drops the
  // selection the line made when it got the focus.
  void placeCaret(int position);

  // The keypad's edits. A key works at the keypad's caret: with a selection, the selection's
  // start, the selection itself left in place. Each takes the focus back to the line, the caret
  // where the edit ended.
  void insertAtCaret(char16_t character);
  // At the start of the line it deletes nothing, and the caret goes to the end.
  void deleteBeforeCaret();
  void clearFromKeypad();

  // Takes the focus back from another control of the window with the caret and the selection as
  // they were, instead of selecting everything as the focus coming from elsewhere does.
  void takeFocusKeepingCaret();

  enum class PasteOutcome { Pasted, NothingToPaste, TooLong };

  // Pastes the clipboard's text at the caret, replacing the selection, as QLineEdit::paste does,
  // when the line can hold all of it. A text that does not fit is never cut into something that
  // reads as another expression: nothing goes in, the line, its caret, its selection and its
  // undo stay as they were, and pasteRefused is sent. Its length is all that is read of a
  // deferred text (ui/deferred_text.h) that does not fit.
  PasteOutcome pasteIfItFits();

  // Gives the line a status message as its accessible description, for a screen reader to read
  // with the line, until the line's text changes: the message is about the text it came with.
  void describeStatus(const QString& message);

  // Input methods ask this before they attach; the line answers that it takes none, so that
  // Return answers instead of committing a composition.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // Sent for every key press before the line handles the key itself.
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);

  // The first edit of a shown answer line has come: the answer line is for the history. Sent
  // before the edited text shows, often from inside QLineEdit's own edit, while it asks the
  // validator about the new text. A slot must leave the line alone: read or change its text,
  // caret or selection, take the focus or run the event loop, and it sees the text before the
  // edit or re-enters the edit.
  void answerLeft(const QString& answerLine);

  // A paste did not fit the line, and nothing of it went in.
  void pasteRefused();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // A middle click pastes the selection's text, as in QLineEdit, when it fits.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Whatever font the line is given, it lays its text out without OpenType shaping: expressions
  // are digits and signs, which need none, and QLineEdit lays the whole text out again at every
  // key, which without shaping takes half the time (4 ms instead of 8 for 32,767 characters).
  void changeEvent(QEvent* event) override;

 private:
  class FirstEditOfAnswer;

  // Ends the answer line's showing; returns what the edit leaves of it.
  LineAfterAnswer leaveAnswer(const QString& editedLine, int editEnd);
  // Sets the text under the given typing limit.
  void setTextWithLimit(const QString& text, int limit);
  // Back to the usual limit once the user's first edit of a long answer line is made.
  void narrowLimitAfterFirstEdit();
  // The limit the text needs, if narrower than the one set; that empties the undo history.
  void narrowLimitToText();

  // Up and Down: the line replaced by an earlier or later expression, or by the draft. Returns
  // whether the key was one of them.
  bool recallFor(const QKeyEvent& event);
  // Replaces the whole text as one step of the line's undo history, the caret at line.caret.
  void replaceAsOneEdit(const ExpressionRecall::Line& line);
  // After Ctrl+Z has taken a recall back, the caret goes where it was before the recall, instead
  // of the whole line being selected as the line's own undo leaves it.
  void restoreCaretUndoneFromRecall();

  // The caret as the keypad reads it: with a selection, the selection's start.
  int keypadCaret() const;
  // Writes a keypad key's edit, then gives the line the focus with the caret at caretAfter.
  void writeFromKeypad(const QString& text, int caretAfter);

  // Selects `length` characters from `start` with the caret at the selection's start or end.
  void selectWithCaret(int start, int length, bool caretAtStart);

  std::optional<QString> shownAnswer_;
  bool limitToNarrow_ = false;

  ExpressionRecall recall_;
  // The line as each recall found it, the latest last, for Ctrl+Z to come back to; a write of
  // the program's own empties the line's undo history, and this with it.
  std::vector<ExpressionRecall::Line> beforeRecalls_;

  // The length of the clipboard's text in `mode` when it fits in the room a paste has;
  // otherwise sends pasteRefused.
  std::optional<qsizetype> lengthIfItFits(QClipboard::Mode mode, qsizetype room);
  bool pastesSelection(const QMouseEvent& event) const;
  // Where a middle click was pressed: the caret goes there only once the paste is known to fit.
  QPoint middlePress_;

  // Returns false when the font already does without shaping.
  bool dropShaping();
};

}  // namespace pekano
