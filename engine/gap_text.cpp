#include "engine/gap_text.h"

#include <algorithm>
#include <utility>

namespace pekano {

GapText::GapText(Text text) : buffer_(std::move(text)) {
  gapStart_ = gapEnd_ = buffer_.size();
}

Text GapText::copy(int index, int count) const {
  const auto [first, last] = clampedRange(length(), index, count);
  Text out;
  out.reserve(last - first);
  // The part in front of the gap, then the part behind it.
  if (first < gapStart_) {
    out.append(buffer_.data() + first, std::min(last, gapStart_) - first);
  }
  if (last > gapStart_) {
    const std::size_t from = std::max(first, gapStart_);
    out.append(buffer_.data() + from + gapSize(), last - from);
  }
  return out;
}

std::u16string_view GapText::view(int index, int count) {
  const auto [first, last] = clampedRange(length(), index, count);
  if (first < gapStart_ && last > gapStart_) moveGapTo(last);
  const std::size_t stored = first < gapStart_ ? first : first + gapSize();
  return {buffer_.data() + stored, last - first};
}

void GapText::erase(int index, int count) {
  const auto [first, last] = clampedErasure(length(), index, count);
  if (first == last) return;
  moveGapTo(first);
  gapEnd_ += last - first;
}

void GapText::insert(int index, std::u16string_view src) {
  if (src.empty()) return;
  moveGapTo(clampedInsertion(length(), index));
  widenGap(src.size());
  std::copy(src.begin(), src.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  gapStart_ += src.size();
}

Text GapText::release() {
  moveGapTo(buffer_.size() - gapSize());
  buffer_.resize(gapStart_);
  Text out = std::move(buffer_);
  buffer_.clear();
  gapStart_ = gapEnd_ = 0;
  return out;
}

void GapText::moveGapTo(std::size_t offset) {
  const auto begin = buffer_.begin();
  const auto at = [&](std::size_t i) { return begin + static_cast<std::ptrdiff_t>(i); };
  if (offset < gapStart_) {
    // Characters [offset, gapStart_) move behind the gap.
    std::copy_backward(at(offset), at(gapStart_), at(gapEnd_));
    gapEnd_ -= gapStart_ - offset;
    gapStart_ = offset;
  } else if (offset > gapStart_) {
    // Characters behind the gap up to the new gap start move in front of it.
    const std::size_t moved = offset - gapStart_;
    std::copy(at(gapEnd_), at(gapEnd_ + moved), at(gapStart_));
    gapStart_ = offset;
    gapEnd_ += moved;
  }
}

void GapText::widenGap(std::size_t needed) {
  if (gapSize() >= needed) return;
  // At least double the buffer, so that a long run of insertions stays linear overall; the
  // string grows its capacity by doubling anyway, and this way the gap gets all of it.
  const std::size_t size = buffer_.size();
  const std::size_t grown = std::max(size + needed + size / 2 + 16, 2 * size);
  buffer_.insert(gapEnd_, grown - size, u'\0');
  gapEnd_ += grown - size;
}

}  // namespace pekano
