// What becomes of the line when the user first changes an answer line.
#pragma once

#include <QString>

#include "ui/text_and_caret.h"

namespace pekano {

// answerLine is the answer line before the change, editedLine the line after it, editEnd where
// the edit ended in editedLine: the caret that typing, pasting or deleting leaves. An edit wholly
// after the expression (at or after the first "=") keeps what was inserted: the expression
// followed by exactly that text, with the caret at its end. Any other edit has the line cut at
// its first "=", the caret staying where the edit left it.
TextAndCaret lineAfterAnswerEdit(const QString& answerLine, const QString& editedLine, int editEnd);

}  // namespace pekano
