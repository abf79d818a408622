// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "app/accessibility_bridge_guard.h"
#include "app/deferred_arrow_style.h"
#include "app/display_platform.h"
#include "app/program_icon.h"
#include "ui/calculator_window.h"
#include "ui/japanese_font.h"
#include "ui/japanese_translations.h"

int main(int argc, char* argv[]) {
  // The application object reads the platform when it is made. A -platform argument still wins.
  if (pekano::shouldStartOnXWayland(pekano::processDisplayEnvironment())) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QGuiApplication::setDesktopFileName(QStringLiteral(PEKANO_APP_ID));
  // Without the catalogue the context menus stay in English; nothing else changes.
  pekano::installJapaneseTranslations();
  pekano::useJapaneseGothicForEveryText();
  pekano::useDeferredArrowStyle();
  pekano::guardAccessibilityBridge();
  pekano::CalculatorWindow window;
  // The program's icon, run from the build or installed, on the window, and through it on the
  // error box it owns. Given to the application instead, it would be converted and sent to the
  // X server twice as the window is made: once from the application, once for the window.
  window.setWindowIcon(pekano::programIcon());
  window.show();
  return QApplication::exec();
}
