#include "ui/japanese_font.h"

#include <QStringList>

namespace pekano {

QFont japaneseGothic(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(
      {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace pekano
