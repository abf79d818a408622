/*
 * Clamps 1-based positions to 0-based offsets before each string call, so substr, erase and insert
 * get no out-of-range start.
 */
#include "engine/text_ops.h"

namespace pekano {

Text substringAt(const Text& s, int index, int count) {
  const auto [first, last] = clampedRange(lengthOf(s), index, count);
  return s.substr(first, last - first);
}

void eraseAt(Text& s, int index, int count) {
  // With length 5, index 4 and count 9 the range is [3, 5), so two units go.
  const auto [first, last] = clampedErasure(lengthOf(s), index, count);
  s.erase(first, last - first);
}

void insertAt(Text& s, int index, const Text& src) {
  if (src.empty()) return;
  s.insert(clampedInsertion(lengthOf(s), index), src);
}

}  // namespace pekano
