#include "engine/text_ops.h"

#include <algorithm>

namespace pekano {

Text substringAt(const Text& s, int index, int count) {
  const int length = lengthOf(s);
  const int start = index < 1 ? 0 : std::min(index - 1, length);
  const int taken = count < 0 ? 0 : std::min(count, length - start);
  return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(taken));
}

void eraseAt(Text& s, int index, int count) {
  const int length = lengthOf(s);
  if (index < 1 || index > length || count <= 0) return;
  s.erase(static_cast<std::size_t>(index - 1),
          static_cast<std::size_t>(std::min(count, length - index + 1)));
}

void insertAt(Text& s, int index, const Text& src) {
  if (src.empty()) return;
  const int length = lengthOf(s);
  const int at = index < 1 ? 0 : std::min(index - 1, length);
  s.insert(static_cast<std::size_t>(at), src);
}

}  // namespace pekano
