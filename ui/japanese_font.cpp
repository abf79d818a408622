#include "ui/japanese_font.h"

#include <QApplication>
#include <QFontDatabase>

namespace pekano {
namespace {

// One family, chosen once, rather than the list: for a font with fallback families Qt asks
// fontconfig for every script's whole fallback order as each font is made (kana, kanji and
// digits: a few milliseconds of start-up), where one family asks only when a glyph is missing.
const QString& gothicFamily() {
  static const QString family = [] {
    for (const QString& candidate : {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}) {
      if (QFontDatabase::hasFamily(candidate)) return candidate;
    }
    return QStringLiteral("sans-serif");
  }();
  return family;
}

QFont inGothic(QFont font) {
  font.setFamily(gothicFamily());
  font.setStyleHint(QFont::SansSerif);
  return unshaped(font);
}

}  // namespace

QFont japaneseGothic(int pixelSize, bool bold) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return inGothic(font);
}

void useJapaneseGothicForEveryText() {
  QApplication::setFont(inGothic(QApplication::font()));
}

// Kana, kanji, digits and signs need no OpenType rules, and this face has none that change them:
// every text looks the same unshaped. Shaping nothing at start-up leaves HarfBuzz's code unread,
// about half a megabyte of the program's memory. Scripts that need shaping are still shaped.
QFont unshaped(QFont font) {
  const int strategy = font.styleStrategy() | QFont::PreferNoShaping;
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(strategy));
  return font;
}

}  // namespace pekano
