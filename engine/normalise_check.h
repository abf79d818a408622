// The first stage of the answer command: turn what the user typed or pasted into a clean ASCII
// expression, or stop with a status code.
#pragma once

#include <string_view>

#include "engine/text_ops.h"

namespace pekano {

inline constexpr std::u16string_view kStatusSequence = u"e1";          // tokens in a wrong order
inline constexpr std::u16string_view kStatusTrailingOperator = u"e4";  // ends with an operator

// Normalises str in place (full-width forms to ASCII, junk dropped, "*" implied before "(",
// brackets balanced). Returns the status code when a check fails (str is then left as far as the
// stage got), or an empty view when str holds the clean expression, which may be empty.
std::u16string_view normaliseExpression(Text& str);

}  // namespace pekano
