// The reduction of a flat (bracket-free) expression to its value, by rewriting its text.
#pragma once

#include "engine/text_ops.h"

namespace pekano {

class GapText;

// Merges the sign pair a negative value makes with the character before it, the value starting
// at valueStart: "+-" becomes "-" and "--" becomes "+". Anything else is left alone.
void joinSigns(GapText& s, int valueStart);

// Evaluates a flat expression by rewriting its text: every "*" and "/" left to right, then every
// "+" and "-" left to right. Returns the value as text, or the text unchanged when it holds no
// operator. Throws CalcError for a malformed operand or a failed operation.
Text reduceFlatExpression(Text flat);

}  // namespace pekano
