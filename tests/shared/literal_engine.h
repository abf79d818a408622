// The evaluator written the straightforward way, kept as the reference the engine is compared
// with. Every scan starts again at position 1 and every edit goes through substringAt, eraseAt
// and insertAt on the whole text, so the cost grows with the square of the line's length: slow,
// but plain enough to read off against the rules. The engine must give the same result on every
// outcome.
#pragma once

#include <string_view>

#include "engine/answer.h"
#include "engine/character_class.h"
#include "engine/text_ops.h"

namespace pekano::literal {

// The class of position p, where a number in scientific form ("1E-5") counts as number
// characters throughout, its "E" and exponent sign included.
CharClass classAt(const Text& s, int p);

// "+-" before a negative value at valueStart becomes "-", "--" becomes "+".
void joinSigns(Text& s, int valueStart);

// Flat reduction: "*" and "/" left to right, then "+" and "-" left to right, each rescanning
// from position 1.
Text reduceFlatExpression(Text flat);

// Replaces the groupNumber-th "(" from the left (the last one left when groupNumber is the
// number of "(" in the expression) and its group by the group's value.
void reduceBracketGroup(Text& expression, int groupNumber);

// The normalisation and checks as character loops over the text: character mapping from the end,
// the operators of Japanese documents where they stand, the runs of unknown characters judged,
// junk removal and implied "*" from the end, the token order check, the trailing operator check
// and the bracket balance. Same contract as pekano::normaliseExpression.
CheckStatus normaliseExpression(Text& expression, Text* unreadCharacter = nullptr);

// The answer command over the pieces above; same contract as pekano::answerExpression.
AnswerOutcome answerExpression(std::u16string_view line);

}  // namespace pekano::literal
