// Qt's own texts in Japanese: the context menus of the expression line and the history box
// (元に戻す, 切り取り, 貼り付け, すべてを選択, ...) and the buttons of standard boxes.
#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace pekano {

// Installs Qt's Japanese catalogue from the given directory (by default Qt's own translations,
// which Debian ships in qt6-translations-l10n) into the application, whatever the system locale
// is: every caption of the program is Japanese, so Qt's texts must be too. Call after the
// application object exists. Returns the installed translator, owned by the application, or
// nullptr when the catalogue is missing or unreadable; Qt then keeps its built-in English
// texts, and the program works as before.
QTranslator* installJapaneseTranslations(
    const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace pekano
