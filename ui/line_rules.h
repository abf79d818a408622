// The expression line's rules, apart from the widget that shows them: what the line holds after
// each thing that can happen to it, and whether an answer line left it. The widget applies the
// decisions to its text field and does what only a widget can: events, focus, the undo stack,
// the clipboard and accessibility.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ui/expression_recall.h"
#include "ui/text_and_caret.h"

namespace pekano {

// A change of the line's text.
struct LineChange {
  TextAndCaret line;
  // The typing limit once the change has shown.
  int typingLimit = 0;
  // The answer line the change left, for the history.
  std::optional<QString> answerLeft;

  friend bool operator==(const LineChange&, const LineChange&) = default;
};

// A keypad key's edit: a key works at the keypad's caret, the selection's start when there is a
// selection, and leaves the caret where the edit ended.
struct KeypadEdit {
  // Nothing when the key leaves the text as it is.
  std::optional<LineChange> change;
  // Where the caret goes once the line has the focus back; -1 only drops the selection.
  int caret = 0;

  friend bool operator==(const KeypadEdit&, const KeypadEdit&) = default;
};

// Up and Down: the line replaced as one step of its undo history.
struct RecallChange {
  LineChange change;
  // Whether the text changes; otherwise only the caret moves.
  bool replacesText = false;

  friend bool operator==(const RecallChange&, const RecallChange&) = default;
};

enum class RecallStep { Back, Forward };

class LineRules {
 public:
  // What the user may type or paste.
  static constexpr int kTypingLimit = 32767;

  // The typing limit the line has now: wider while a long answer line shows.
  int typingLimit() const { return typingLimit_; }
  // Whether an answer line shows, unchanged since it was answered.
  bool answerShowing() const { return shownAnswer_.has_value(); }

  // Shows an answer line, the expression, "=" and the result, with the caret at its end, however
  // long it is. The typing limit is for typing and pasting: the answer line of an expression
  // near the limit is longer, and cutting it would lose the result, so the limit widens as far
  // as the answer line needs plus the room the expression leaves under the limit (at least one
  // character, so that the first key after an answer is kept); its first edit narrows it again.
  LineChange showAnswer(const QString& answerLine);

  // The program's own write of `wanted`, the caret where its edit ended. Nothing when the text
  // stays as it is. While an answer line shows, this is its first edit.
  std::optional<LineChange> write(const QString& current, const TextAndCaret& wanted);

  // An edit the user made, typing, pasting, deleting, undoing or dropping: `edited` is the text
  // with the caret the edit left. Nothing to change unless it is an answer line's first edit,
  // which keeps the expression with the edit (lineAfterAnswerEdit).
  std::optional<LineChange> edit(const TextAndCaret& edited);

  // The keypad's keys at the keypad's caret. A delete at the line's start deletes nothing, and
  // the caret goes to the end.
  KeypadEdit insertFromKeypad(const QString& current, int keypadCaret, char16_t character);
  KeypadEdit deleteFromKeypad(const QString& current, int keypadCaret);
  KeypadEdit clearFromKeypad(const QString& current);

  // Up or Down from the line as it stands: nothing when there is nothing further to bring.
  std::optional<RecallChange> recall(RecallStep step, const TextAndCaret& current);
  // After Ctrl+Z has taken a recall back, the caret goes where it was before the recall, instead
  // of the whole line being selected as the line's own undo leaves it. Nothing when the undone
  // text is not the line a recall found.
  std::optional<int> caretAfterUndo(const QString& undone);

  // Whether a paste of pasteLength characters fits, replacing `replaced` characters of the
  // line's textLength. A text that does not fit is never cut into something that reads as
  // another expression: nothing of it goes in.
  bool pasteFits(qsizetype textLength, qsizetype replaced, qsizetype pasteLength) const;

  // Forgets the answered expressions: what the user cleared from the history does not come back.
  void forgetAnswered();

 private:
  // Ends the answer line's showing, with what the edit leaves of it.
  LineChange leaveAnswer(const TextAndCaret& edited);
  KeypadEdit fromKeypad(const QString& current, const QString& wanted, int caretAfter);

  std::optional<QString> shownAnswer_;
  int typingLimit_ = kTypingLimit;
  ExpressionRecall recall_;
  // The line as each recall found it, the latest last, for Ctrl+Z to come back to; a write of
  // the program's own empties the line's undo history, and this with it.
  std::vector<TextAndCaret> beforeRecalls_;
};

// What follows the line's last "=", the answer of an answer line; nothing without an "=".
std::optional<QString> textAfterLastEquals(const QString& line);

}  // namespace pekano
