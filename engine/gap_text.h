// A text being rewritten in place, one splice after another near the same spot.
//
// The evaluator cuts an operation's operands out and puts the result in, thousands of times on a
// long line. On a plain string every splice shifts the whole rest of the text; here the free
// space (the gap) sits at the last splice point, so a splice costs only what it cuts and puts in,
// plus the distance the gap moves. The reductions work from left to right (or from right to
// left for bracket groups), so the gap travels the line about once per pass.
//
// Positions are 1-based, and copy, erase and insert clamp as substringAt, eraseAt and insertAt do
// on a plain text: by the same rules of engine/text_ops.h, with their arguments in the same order.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text_ops.h"

namespace pekano {

class GapText {
 public:
  // Takes the text over; the gap starts at its end.
  explicit GapText(Text text);

  int length() const { return static_cast<int>(buffer_.size() - gapSize()); }

  // The character at position p, or 0 outside the text.
  char16_t at(int p) const {
    if (p < 1 || p > length()) return u'\0';
    const auto offset = static_cast<std::size_t>(p - 1);
    return offset < gapStart_ ? buffer_[offset] : buffer_[offset + gapSize()];
  }

  Text copy(int index, int count) const;
  // What copy(index, count) gives, without copying: the gap is moved out of the way when it lies
  // inside. The view lasts until the next change of the gap text.
  std::u16string_view view(int index, int count);
  void erase(int index, int count);
  void insert(int index, std::u16string_view src);

  // The text, handing the buffer over instead of copying it; the gap text is empty afterwards.
  Text release();

 private:
  std::size_t gapSize() const { return gapEnd_ - gapStart_; }
  void moveGapTo(std::size_t offset);
  void widenGap(std::size_t needed);

  Text buffer_;
  std::size_t gapStart_ = 0;  // the gap is buffer_[gapStart_, gapEnd_)
  std::size_t gapEnd_ = 0;
};

// The text operations on a gap text, so that code written against them reads the same for both.
inline int lengthOf(const GapText& s) {
  return s.length();
}
inline Text substringAt(const GapText& s, int index, int count) {
  return s.copy(index, count);
}
inline void eraseAt(GapText& s, int index, int count) {
  s.erase(index, count);
}
inline void insertAt(GapText& s, int index, const Text& src) {
  s.insert(index, src);
}

}  // namespace pekano
