// The one-line text field the expression is typed into.
#pragma once

#include <optional>

#include "ui/fitting_paste_edit.h"
#include "ui/line_rules.h"

namespace pekano {

// It shows an answer line until the line's first edit, whoever makes it: the user typing,
// pasting or deleting, or the program through writeText. That edit leaves the expression with
// the edit kept (lineAfterAnswerEdit), in one change of the text, and answerLeft hands the
// answer line on for the history once the edit has shown. What the line holds after each thing
// that can happen to it is decided by its rules (LineRules); the widget applies the decisions.
class ExpressionLine : public FittingPasteEdit {
  Q_OBJECT

 public:
  // What the user may type or paste.
  static constexpr int kTypingLimit = LineRules::kTypingLimit;

  explicit ExpressionLine(QWidget* parent = nullptr);

  // Writes the program's own text, the caret going to editEnd, where the edit ended. An equal
  // text changes nothing, not even the caret or the selection. While an answer line shows, this
  // is its first edit.
  void writeText(const QString& text, int editEnd);

  // Shows an answer line, the expression, "=" and the result, until the first edit, with the
  // focus and the caret at its end, however long it is (LineRules::showAnswer).
  void showAnswer(const QString& answerLine);

  // What follows the line's last "=", the answer of an answer line; nothing without an "=".
  std::optional<QString> textAfterLastEquals() const;

  // Forgets the answered expressions: what the user cleared from the history does not come back.
  // The window wires it to the history's clearing.
  void forgetAnswered() { rules_.forgetAnswered(); }

  // Whether an answer line shows, unchanged since it was answered.
  bool answerShowing() const { return rules_.answerShowing(); }

  // The keypad's edits. A key works at the keypad's caret: with a selection, the selection's
  // start, the selection itself left in place. Each takes the focus back to the line, the caret
  // where the edit ended.
  void insertAtCaret(char16_t character);
  // At the start of the line it deletes nothing, and the caret goes to the end.
  void deleteBeforeCaret();
  void clearFromKeypad();

  // Pastes the clipboard's text at the caret when it fits (FittingPasteEdit).
  PasteOutcome pasteIfItFits() override;

  // Gives the line a status message as its accessible description, for a screen reader to read
  // with the line, until the line's text changes: the message is about the text it came with.
  void describeStatus(const QString& message);

  // Input methods ask this before they attach; the line answers that it takes none, so that
  // Return answers instead of committing a composition.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // Return or the numeric keypad's Enter was pressed, whatever modifier was held: the line is to
  // be answered. Sent before the line handles the key itself.
  void answerRequested();

  // The first edit of a shown answer line has come: the answer line is for the history. Sent
  // once the edit has shown, its text, caret and undo complete, never from inside QLineEdit's
  // own edit.
  void answerLeft(const QString& answerLine);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Whatever font the line is given, it lays its text out without OpenType shaping: expressions
  // are digits and signs, which need none, and QLineEdit lays the whole text out again at every
  // key, which without shaping takes half the time (4 ms instead of 8 for 32,767 characters).
  void changeEvent(QEvent* event) override;
  bool fits(qsizetype length, qsizetype replaced) const override;
  // Undo, cut and delete from the context menu are edits of the line's own too.
  void runMenuCommand(const std::function<void()>& command) override;

 private:
  class FirstEditOfAnswer;
  class EditScope;

  // Sets the text and the typing limit a write decided; that empties the undo history.
  void applyWrite(const LineChange& change);
  void applyKeypadEdit(const KeypadEdit& edit);
  // Narrows the limit once an edit has shown, the caret staying; that empties the undo history.
  void narrowLimitTo(int limit);
  void afterTextChanged();
  // Sends answerLeft for the edit just made, unless the edit is still under way.
  void sendAnswerLeft();

  // Up and Down. Returns whether the key was one of them.
  bool recallFor(const QKeyEvent& event);
  // Replaces the whole text as one step of the line's undo history.
  void applyRecall(const RecallChange& recall);

  // The caret as the keypad reads it: with a selection, the selection's start.
  int keypadCaret() const;

  // Returns false when the font already does without shaping.
  bool dropShaping();

  LineRules rules_;
  // What the edit under way decided, applied once its text has shown.
  std::optional<int> limitAfterEdit_;
  std::optional<QString> answerLeftToSend_;
  // How deep the line is in edits of its own: answerLeft waits for the outermost to end.
  int editDepth_ = 0;
};

}  // namespace pekano
