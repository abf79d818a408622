// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "app/accessibility_bridge_guard.h"
#include "app/lean_start.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pekano.Pekano"));
  pekano::prepareLeanStart();
  pekano::guardAccessibilityBridge();
  pekano::TForm1 form;
  form.show();
  return QApplication::exec();
}
