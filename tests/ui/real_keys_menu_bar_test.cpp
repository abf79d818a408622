// The menu bar's Alt key as a user meets it: on a real X display (a private Xvfb), with key events
// from the X server's test extension (xdotool). Offscreen, Qt Test hands Alt and the keys held
// with it to the window in an order and with modifiers of its own; a real keyboard's Alt comes
// with the X server's modifier state, and only here does a fault in following a lone Alt show.
//
// The window is made in this process, on the xcb platform, so that the test sees the program's
// own code as built; the keys go through the X server like a person's.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/ui/window_fixture.h"

using pekano::testing::WindowFixture;

namespace {

constexpr int kKeyTimeoutMs = 5000;

// Runs xdotool with the arguments and waits for it; the keys reach the window afterwards, through
// the event loop.
void xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForFinished(kKeyTimeoutMs) || tool.exitCode() != 0) {
    qFatal("xdotool %s failed: %s", qPrintable(arguments.join(u' ')),
           tool.readAllStandardError().constData());
  }
}

void keys(const QStringList& names) {
  xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} +
          names);
}

void type(const QString& text) {
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
           QStringLiteral("--"), text});
}

}  // namespace

class RealKeysMenuBarTest : public QObject {
  Q_OBJECT

  WindowFixture f;

  // Types a digit and waits until the line ends with it: what comes after a key sequence reaches
  // the line only if the line still has the keyboard. (What Alt+1 itself does to the line is the
  // line's business, not the bar's.)
  bool nextKeysGoIntoTheLine(const QString& digit) const {
    type(digit);
    return QTest::qWaitFor([&] { return f.line().endsWith(digit); }, kKeyTimeoutMs);
  }

 private slots:
  void init() {
    // No window manager activates the window; the click below does.
    QVERIFY(f.open(WindowFixture::Wait::UntilExposed));
    f.window->activateWindow();
    const QPoint onTheLine = f.edit()->mapToGlobal(f.edit()->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(onTheLine.x()),
             QString::number(onTheLine.y()), QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY(QTest::qWaitFor([&] { return f.edit()->hasFocus(); }, kKeyTimeoutMs));
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("1")));
  }

  void cleanup() { f.close(); }

  // Alt held for X, then Return: the line answers; the bar took nothing, so Return did not run
  // its first command (閉じる), which would end the program.
  void altWithALetterThenReturnAnswers() {
    type(QStringLiteral("+2"));
    keys({QStringLiteral("alt+x")});
    keys({QStringLiteral("Return")});
    QVERIFY(QTest::qWaitFor([&] { return f.line() == QStringLiteral("1+2=3"); }, kKeyTimeoutMs));
    QVERIFY(f.window->isVisible());
    QVERIFY(f.edit()->hasFocus());
  }

  // Alt held while another key goes down and up is no lone Alt, whichever key it is.
  void altHeldWithAnotherKeyLeavesTheFocus_data() {
    QTest::addColumn<QString>("chord");
    QTest::newRow("Alt+1") << QStringLiteral("alt+1");
    QTest::newRow("Alt+Shift") << QStringLiteral("alt+shift");
    QTest::newRow("Shift+Alt") << QStringLiteral("shift+alt");
    QTest::newRow("Alt+Escape") << QStringLiteral("alt+Escape");
  }
  void altHeldWithAnotherKeyLeavesTheFocus() {
    QFETCH(QString, chord);
    keys({chord});
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("7")));
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(!f.menuBar()->hasFocus());
    QCOMPARE(f.menuBar()->activeAction(), nullptr);
  }

  // A lone Alt, pressed and released, puts the bar's first command under the keyboard; Right and
  // Return run the next one (式の消去), and the keys after it go into the line again.
  void loneAltTakesTheBarAndRunsACommand() {
    type(QStringLiteral("+2"));
    keys({QStringLiteral("alt")});
    QVERIFY(QTest::qWaitFor([&] { return f.menuBar()->hasFocus(); }, kKeyTimeoutMs));
    QCOMPARE(f.menuBar()->activeAction(), f.command("closeAction"));
    keys({QStringLiteral("Right"), QStringLiteral("Return")});
    QVERIFY(QTest::qWaitFor([&] { return f.line().isEmpty(); }, kKeyTimeoutMs));
    QVERIFY(f.window->isVisible());
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("5")));
  }

  // A second lone Alt gives the keyboard back to the line, with the caret where it was.
  void loneAltAgainHandsTheKeyboardBack() {
    keys({QStringLiteral("Left")});
    keys({QStringLiteral("alt")});
    QVERIFY(QTest::qWaitFor([&] { return f.menuBar()->hasFocus(); }, kKeyTimeoutMs));
    keys({QStringLiteral("alt")});
    QVERIFY(QTest::qWaitFor([&] { return f.edit()->hasFocus(); }, kKeyTimeoutMs));
    type(QStringLiteral("4"));
    QVERIFY(QTest::qWaitFor([&] { return f.line() == QStringLiteral("41"); }, kKeyTimeoutMs));
  }
};

namespace {

// A private X server on a display number of its own choosing; stopped when the test ends.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ready[2];
    if (pipe(ready) != 0) qFatal("no pipe for Xvfb");
    server_ = fork();
    if (server_ == 0) {
      // The server ends with the test, however the test ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      std::perror("Xvfb");
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) qFatal("Xvfb did not start (scripts/setup installs it)");
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  ~PrivateDisplay() {
    kill(server_, SIGTERM);
    while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

 private:
  pid_t server_ = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
  const PrivateDisplay display;
  QApplication application(argc, argv);
  RealKeysMenuBarTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "real_keys_menu_bar_test.moc"
