#include "ui/japanese_font.h"

#include <QApplication>
#include <QStringList>

namespace pekano {
namespace {

const QStringList& gothicFamilies() {
  static const QStringList families{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                    QStringLiteral("sans-serif")};
  return families;
}

}  // namespace

QFont japaneseGothic(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(gothicFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void useJapaneseGothicForEveryText() {
  QFont font = QApplication::font();
  font.setFamilies(gothicFamilies());
  QApplication::setFont(font);
}

}  // namespace pekano
