#include "ui/japanese_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace pekano {

QTranslator* installJapaneseTranslations(const QString& directory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // qtbase holds every text of Core, Gui and Widgets. The locale is fixed, not the system's:
  // the load looks for qtbase_ja_JP.qm, then qtbase_ja.qm.
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), directory) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace pekano
