// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "app/lean_start.h"
#include "ui/calculator_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pekano.Pekano"));
  pekano::prepareLeanStart();
  pekano::CalculatorWindow window;
  window.show();
  return QApplication::exec();
}
