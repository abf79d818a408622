// Turns what the user typed or pasted into a clean ASCII expression, or says which check it
// failed. The answer command does this before it calculates anything.
#pragma once

#include <string_view>

#include "engine/text_ops.h"

namespace pekano {

// What the checks of an expression found.
enum class CheckStatus {
  Passed,
  WrongOrder,        // numbers, operators and brackets in an order that makes no expression,
                     // or none of them at all
  EndsWithOperator,  // an operator with nothing after it
  // A character that is not read stands where dropping it would change the answer:
  NumbersRunTogether,  // between two numbers, which would join into one ("12月18日")
  UnreadSuffix,        // after a number, whose value it changes ("1.5万", "10%")
  UnreadSign,          // a dash before a number, whose sign would be lost ("3×ー2")
};

// Normalises expression in place (full-width forms and the operators of Japanese documents to
// ASCII, junk dropped, "*" implied before "(", brackets balanced). Returns Passed when expression
// holds the clean expression, or the failed check. A wrong order or a trailing operator leaves
// expression as far as the normalisation got; a character that cannot be dropped leaves it as it
// was and, when unreadCharacter is given, puts that character there.
CheckStatus normaliseExpression(Text& expression, Text* unreadCharacter = nullptr);

}  // namespace pekano
