// A shown, active calculator window for the widget tests. Failures are recorded instead of being
// shown in a modal box, and the timer is never left to run: the tests call its tick themselves.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/error_reporter.h"
#include "ui/main_window.h"

namespace pekano::testing {

class RecordingReporter final : public ErrorReporter {
 public:
  explicit RecordingReporter(QStringList& texts) : texts_(texts) {}
  void reportFailure(const QString& text) override { texts_.append(text); }

 private:
  QStringList& texts_;
};

// The offscreen platform warns each time the window fixes its size to its controls; that is the
// window working as meant, so only that one warning is dropped.
inline void dropSizeHintWarnings() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
        previous(type, context, message);
      });
}

// Swallows the timer's own ticks, so that only the ticks a test calls happen.
class TickBlocker final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

struct FormFixture {
  QStringList failures;
  TickBlocker tickBlocker;
  std::unique_ptr<TForm1> form;

  // Returns false when the window could not be shown and activated.
  bool open() {
    dropSizeHintWarnings();
    failures.clear();
    form = std::make_unique<TForm1>(std::make_unique<RecordingReporter>(failures));
    form->Timer1->installEventFilter(&tickBlocker);
    form->show();
    return QTest::qWaitForWindowActive(form.get());
  }

  QString line() const { return form->Edit1->text(); }

  void type(const QString& latin1Text) const { QTest::keyClicks(form->Edit1, latin1Text); }

  void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(form->Edit1, Qt::Key_Return, modifiers);
  }

  // Types an expression into the empty line and evaluates it.
  void answer(const QString& latin1Expression) const {
    type(latin1Expression);
    pressReturn();
  }

  // A real click on a menu command in the menu bar.
  void clickMenu(QAction* command) const {
    QTest::mouseClick(form->MainMenu1, Qt::LeftButton, Qt::NoModifier,
                      form->MainMenu1->actionGeometry(command).center());
  }

  QStringList historyLines() const {
    const QString text = form->Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
  }

  QSize clientSize() const { return form->centralWidget()->size(); }

  // Ticks the timer until it stops; returns the number of ticks, or -1 past the limit.
  int tickUntilStopped(int limit = 200) const {
    for (int ticks = 1; ticks <= limit; ++ticks) {
      form->Timer1Timer();
      if (!form->Timer1->isActive()) return ticks;
    }
    return -1;
  }

  void tick(int ticks) const {
    for (int i = 0; i < ticks; ++i) form->Timer1Timer();
  }
};

}  // namespace pekano::testing
