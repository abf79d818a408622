// Starts the calculator: one window, shown until it is closed.
#include <QApplication>

#include "app/accessibility_bridge_guard.h"
#include "app/lean_start.h"
#include "ui/main_window.h"
#include "ui/screen_reader_announcement.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pekano"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pekano.Pekano"));
  pekano::prepareLeanStart();
  pekano::guardAccessibilityBridge();
  pekano::TForm1 form;
  // The title carries the status messages: a screen reader says each new one.
  QObject::connect(&form, &QWidget::windowTitleChanged, &form, [&form](const QString& title) {
    pekano::announceToScreenReader(&form, pekano::titleMessage(title));
  });
  form.show();
  return QApplication::exec();
}
