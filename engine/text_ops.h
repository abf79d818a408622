// The text operations of the engine: taking, removing and putting in text by position.
//
// The evaluator works on the expression as text, so its results depend on the exact clamping of
// these three operations. Every routine that reads or edits text by position goes through them
// (or through code that gives the same result). Positions are 1-based UTF-16 code unit indices.
#pragma once

#include <string>

namespace pekano {

using Text = std::u16string;

// The number of UTF-16 code units.
inline int lengthOf(const Text& s) {
  return static_cast<int>(s.size());
}

// The count units from position index on, clamped, never failing. With L = lengthOf(s), the
// 0-based start is 0 when index < 1 and otherwise min(index - 1, L); the number of units taken
// is 0 when count < 0 and otherwise min(count, L - start). So index 0 reads like index 1, a start
// past the end gives the empty text, and a count reaching past the end stops at the end.
Text substringAt(const Text& s, int index, int count);

// Removes the count units from position index on. Nothing happens when index < 1, index > L or
// count <= 0; otherwise min(count, L - index + 1) units go.
void eraseAt(Text& s, int index, int count);

// Puts src in so that its first unit lands at position index. Nothing happens when src is empty;
// index < 1 puts it in front, index > L + 1 appends it.
void insertAt(Text& s, int index, const Text& src);

}  // namespace pekano
