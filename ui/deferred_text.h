// A text on the clipboard that is made only when it is asked for, and whose start can be had
// without the rest. A copy of a whole history is megabytes, of which a paste into the expression
// line keeps what the line can hold.
#pragma once

#include <QMimeData>
#include <QString>

namespace pekano {

class DeferredText : public QMimeData {
 public:
  // The length of the whole text.
  virtual qsizetype textLength() const = 0;
  // The text's first characters, at most length of them.
  virtual QString textStart(qsizetype length) const = 0;
};

}  // namespace pekano
