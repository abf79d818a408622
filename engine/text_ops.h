// The text operations of the engine: taking, removing and putting in text by position.
//
// The evaluator works on the expression as text, so its results depend on the exact clamping of
// these three operations. Every routine that reads or edits text by position goes through them
// (or through code that gives the same result). Positions are 1-based UTF-16 code unit indices.
#pragma once

#include <string>

namespace pekano {

using Text = std::u16string;

inline int Length(const Text& s) {
  return static_cast<int>(s.size());
}

// Copy(s, index, count): start is clamped into [1, Length + 1], the count into what is left.
Text Copy(const Text& s, int index, int count);
// Delete(s, index, count): nothing when index is outside [1, Length] or count <= 0.
void Delete(Text& s, int index, int count);
// Insert(src, s, index): index < 1 inserts in front, index > Length + 1 appends.
void Insert(const Text& src, Text& s, int index);

}  // namespace pekano
