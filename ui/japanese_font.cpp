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

// Kana, kanji, digits and signs need no OpenType rules, and this face has none that change them:
// every text looks the same unshaped. Shaping nothing at start-up leaves HarfBuzz's code unread,
// about half a megabyte of the program's memory. Scripts that need shaping are still shaped.
QFont unshaped(QFont font) {
  const int strategy = font.styleStrategy() | QFont::PreferNoShaping;
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(strategy));
  return font;
}

}  // namespace

QFont japaneseGothic(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(gothicFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return unshaped(font);
}

void useJapaneseGothicForEveryText() {
  QFont font = QApplication::font();
  font.setFamilies(gothicFamilies());
  QApplication::setFont(unshaped(font));
}

}  // namespace pekano
