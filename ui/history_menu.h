// The answer history and the menu commands that work on the line, the clipboard and the history.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace pekano {

// The history box grows by one line height per displayed line while it is at most 60 high:
// 33, 46, 59, 72, then it keeps its height and scrolls.
inline constexpr int kHistoryLinePixels = 13;
inline constexpr int kHistoryFramePixels = 20;
inline constexpr int kHistoryGrowthLimit = 60;

// What becomes of the line when the user first changes an answer line.
struct LineAfterAnswer {
  QString text;
  int caret = 0;
};

// answerLine is the answer line before the change, editedLine the line after it, caret the
// caret the change left. An edit wholly after the expression (typing, pasting or deleting at or
// after the first "=") keeps what was inserted: the expression followed by exactly that text,
// with the caret at its end. Any other edit has the line cut at its first "=", the caret staying
// where the edit left it.
LineAfterAnswer lineAfterAnswerEdit(const QString& answerLine, const QString& editedLine,
                                    int caret);

// The number of lines the box displays, each wrapped line counted once per displayed line, an
// empty line after the last line break not counted.
int displayedLineCount(const QPlainTextEdit& box);

}  // namespace pekano
