// The text operations of the engine: taking, removing and putting in text by position.
//
// The evaluator works on the expression as text, so its results depend on the exact clamping of
// these three operations. Every routine that reads or edits text by position goes through them
// (or through code that gives the same result). Positions are 1-based UTF-16 code unit indices.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace pekano {

using Text = std::u16string;

// The number of UTF-16 code units.
inline int lengthOf(const Text& s) {
  return static_cast<int>(s.size());
}

// The clamping of the three operations below, on a text of `length` units: the plain text and
// the gap text (engine/gap_text.h) both clamp by these. Each takes the arguments of the operation
// it clamps, in the same order.

// The 0-based range [first, last) of the units substringAt(s, index, count) takes.
struct UnitRange {
  std::size_t first;
  std::size_t last;
};
inline UnitRange clampedRange(int length, int index, int count) {
  const int start = index < 1 ? 0 : std::min(index - 1, length);
  const int taken = count < 0 ? 0 : std::min(count, length - start);
  return {static_cast<std::size_t>(start), static_cast<std::size_t>(start + taken)};
}

// The 0-based range eraseAt(s, index, count) removes; empty when it removes nothing.
inline UnitRange clampedErasure(int length, int index, int count) {
  if (index < 1 || index > length || count <= 0) return {0, 0};
  const auto first = static_cast<std::size_t>(index - 1);
  return {first, first + static_cast<std::size_t>(std::min(count, length - index + 1))};
}

// The 0-based offset at which insertAt(s, index, src) puts src in.
inline std::size_t clampedInsertion(int length, int index) {
  return static_cast<std::size_t>(index < 1 ? 0 : std::min(index - 1, length));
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
