#include "engine/character_class.h"

namespace pekano {
namespace {

// A plain text seen through the same at(p) as a gap text, so that one classifier serves both.
class TextView {
 public:
  explicit TextView(const Text& text) : text_(text) {}
  char16_t at(int p) const {
    return p >= 1 && p <= lengthOf(text_) ? text_[static_cast<std::size_t>(p - 1)] : u'\0';
  }

 private:
  const Text& text_;
};

}  // namespace

CharClass classifyCharacter(char16_t c) {
  return character_class_detail::plainClass(c);
}

CharClass classAt(const Text& s, int p) {
  return classOf(TextView(s), p);
}

}  // namespace pekano
