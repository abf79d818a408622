#include "app/text_attribute_runs.h"

#include <QAccessible>
#include <QLineEdit>

namespace pekano {

std::optional<AttributeRun> correctedAttributeRun(QAccessibleInterface* accessible, int offset) {
  if (accessible == nullptr || qobject_cast<QLineEdit*>(accessible->object()) == nullptr) {
    return std::nullopt;
  }
  QAccessibleTextInterface* text = accessible->textInterface();
  if (text == nullptr) return std::nullopt;
  const int length = text->characterCount();
  // Past the last character there is no character for a run to hold.
  if (offset < 0 || offset >= length) return std::nullopt;
  int start = 0;
  int end = 0;
  if (!text->attributes(offset, &start, &end).isEmpty() || start < end) return std::nullopt;
  return AttributeRun{0, length};
}

}  // namespace pekano
