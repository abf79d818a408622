// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "ui/error_reporter.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QApplication::setApplicationDisplayName(pekano::kApplicationTitle);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pekano.Pekano"));
  pekano::TForm1 form;
  form.show();
  return QApplication::exec();
}
