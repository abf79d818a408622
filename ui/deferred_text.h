// A text on the clipboard, or dragged, that is made only when it is asked for, and whose length
// can be had without it. A copy of a whole history is megabytes: a paste or a drop into the
// expression line that cannot hold it is refused by its length alone.
#pragma once

#include <QMimeData>
#include <QString>

namespace pekano {

class DeferredText : public QMimeData {
 public:
  // The length of the whole text.
  virtual qsizetype textLength() const = 0;
};

}  // namespace pekano
