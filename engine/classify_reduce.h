// Character classes and the reduction of a flat (bracket-free) expression.
#pragma once

#include "engine/text_ops.h"

namespace pekano {

class GapText;

// What a character is to the expression.
enum class CharClass {
  Number,          // 0-9 and "."
  MultiplyDivide,  // "*" "/"
  AddSubtract,     // "+" "-"
  OpenBracket,     // "("
  CloseBracket,    // ")"
  Other,           // anything else
};

// The class of a one-character text; the empty text and longer texts are Other.
CharClass hanbetu(const Text& str);

// The class of the character at position p of s, where a number written in scientific form
// ("1E-5", "2.5e+7") counts as number characters throughout, its "E" and exponent sign included.
CharClass classAt(const Text& s, int p);

// Merges the sign pair a negative value makes with the character before it, the value starting
// at valueStart: "+-" becomes "-" and "--" becomes "+". Anything else is left alone.
void joinSigns(Text& s, int valueStart);
void joinSigns(GapText& s, int valueStart);

// Evaluates a flat expression by rewriting its text: every "*" and "/" left to right, then every
// "+" and "-" left to right. Returns the value as text, or the text unchanged when it holds no
// operator. Throws CalcError for a malformed operand or a failed operation.
Text pans(Text substr);

}  // namespace pekano
