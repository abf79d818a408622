// A line's text with the caret in it: what the line's rules hand the widget to show.
#pragma once

#include <QString>

namespace pekano {

struct TextAndCaret {
  QString text;
  int caret = 0;

  friend bool operator==(const TextAndCaret&, const TextAndCaret&) = default;
};

}  // namespace pekano
