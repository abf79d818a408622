#include "engine/gap_text.h"

#include <algorithm>

namespace pekano {

GapText::GapText(const Text& text) : buffer_(text.begin(), text.end()) {
  gapStart_ = gapEnd_ = buffer_.size();
}

Text GapText::copy(int index, int count) const {
  const int total = length();
  const int start = index < 1 ? 0 : std::min(index - 1, total);
  const int taken = count < 0 ? 0 : std::min(count, total - start);
  Text out;
  out.reserve(static_cast<std::size_t>(taken));
  const auto first = static_cast<std::size_t>(start);
  const auto last = first + static_cast<std::size_t>(taken);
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

void GapText::erase(int index, int count) {
  const int total = length();
  if (index < 1 || index > total || count <= 0) return;
  moveGapTo(static_cast<std::size_t>(index - 1));
  gapEnd_ += static_cast<std::size_t>(std::min(count, total - index + 1));
}

void GapText::insert(std::u16string_view src, int index) {
  if (src.empty()) return;
  const int total = length();
  moveGapTo(static_cast<std::size_t>(index < 1 ? 0 : std::min(index - 1, total)));
  widenGap(src.size());
  std::copy(src.begin(), src.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  gapStart_ += src.size();
}

Text GapText::text() const {
  Text out;
  out.reserve(static_cast<std::size_t>(length()));
  out.append(buffer_.data(), gapStart_);
  out.append(buffer_.data() + gapEnd_, buffer_.size() - gapEnd_);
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
  // Grow by at least half the text, so that a long run of insertions stays linear overall.
  const std::size_t tail = buffer_.size() - gapEnd_;
  const std::size_t newGap = needed + buffer_.size() / 2 + 16;
  std::vector<char16_t> grown(gapStart_ + newGap + tail);
  std::copy(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
            grown.begin());
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), buffer_.end(),
            grown.begin() + static_cast<std::ptrdiff_t>(gapStart_ + newGap));
  buffer_ = std::move(grown);
  gapEnd_ = gapStart_ + newGap;
}

}  // namespace pekano
