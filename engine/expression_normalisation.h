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
};

// Normalises expression in place (full-width forms to ASCII, junk dropped, "*" implied before
// "(", brackets balanced). Returns the failed check (expression is then left as far as the
// normalisation got), or Passed when expression holds the clean expression.
CheckStatus normaliseExpression(Text& expression);

}  // namespace pekano
