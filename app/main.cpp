// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "app/lean_start.h"
#include "ui/japanese_translations.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pekano.Pekano"));
  // Without the catalogue the context menus stay in English; nothing else changes.
  pekano::installJapaneseTranslations();
  pekano::prepareLeanStart();
  pekano::TForm1 form;
  form.show();
  return QApplication::exec();
}
