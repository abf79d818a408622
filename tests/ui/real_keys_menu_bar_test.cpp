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
#include <initializer_list>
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

void click(const QWidget& widget, const QPoint& position) {
  const QPoint global = widget.mapToGlobal(position);
  xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
           QStringLiteral("click"), QStringLiteral("1")});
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

  // 1+2=3 into the history box, 1+2+3=6 in the line, and the keyboard in the history box.
  bool answerTwiceAndGoIntoTheHistory() const {
    for (const char* term : {"+2", "+3"}) {
      type(QString::fromLatin1(term));
      keys({QStringLiteral("Return")});
    }
    if (!QTest::qWaitFor([&] { return f.line() == QStringLiteral("1+2+3=6"); }, kKeyTimeoutMs)) {
      return false;
    }
    click(*f.history()->viewport(), QPoint(5, 5));
    return QTest::qWaitFor([&] { return f.history()->hasFocus(); }, kKeyTimeoutMs);
  }

 private slots:
  void init() {
    // No window manager activates the window; the click below does.
    QVERIFY(f.open(WindowFixture::Wait::UntilExposed));
    f.window->activateWindow();
    click(*f.edit(), f.edit()->rect().center());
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

  // Alt held while another key goes down and up is no lone Alt, whichever key it is; nor is Alt
  // pressed and released alone while another modifier is held (a user giving up on Ctrl+Alt+T
  // lets Alt go first), whichever of the two comes up first.
  void altHeldWithAnotherKeyLeavesTheFocus_data() {
    QTest::addColumn<QStringList>("presses");  // xdotool's key, keydown and keyup commands
    const auto chord = [](const char* keys) {
      return QStringList{QStringLiteral("key"), QString::fromLatin1(keys)};
    };
    const auto downUp = [](std::initializer_list<const char*> steps) {
      QStringList presses;
      for (const char* step : steps) presses += QString::fromLatin1(step).split(u' ');
      return presses;
    };
    QTest::newRow("Alt+1") << chord("alt+1");
    QTest::newRow("Alt+Shift") << chord("alt+shift");
    QTest::newRow("Shift+Alt") << chord("shift+alt");
    QTest::newRow("Alt+Escape") << chord("alt+Escape");
    // (xdotool's key lets the keys of a chord up in the order they went down.)
    QTest::newRow("Ctrl+Alt, Alt up first")
        << downUp({"keydown ctrl", "keydown alt", "keyup alt", "keyup ctrl"});
    QTest::newRow("Ctrl+Alt, Ctrl up first") << chord("ctrl+alt");
    QTest::newRow("Alt+Ctrl") << chord("alt+ctrl");
    QTest::newRow("Super+Alt, Alt up first")
        << downUp({"keydown super", "keydown alt", "keyup alt", "keyup super"});
    QTest::newRow("Shift+Alt, Alt up first")
        << downUp({"keydown shift", "keydown alt", "keyup alt", "keyup shift"});
    QTest::newRow("Shift+Ctrl+Alt, Alt up first")
        << downUp({"keydown shift+ctrl", "keydown alt", "keyup alt", "keyup shift+ctrl"});
  }
  void altHeldWithAnotherKeyLeavesTheFocus() {
    QFETCH(QStringList, presses);
    xdotool(presses);
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("7")));
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(!f.menuBar()->hasFocus());
    QCOMPARE(f.menuBar()->activeAction(), nullptr);
  }

  // A lone Alt, pressed and released, gives the bar the keyboard with no command current; Right
  // twice and Return run the second command (式の消去), and the keys after it go into the line
  // again.
  void loneAltTakesTheBarAndRunsACommand() {
    type(QStringLiteral("+2"));
    keys({QStringLiteral("alt")});
    QVERIFY(QTest::qWaitFor([&] { return f.menuBar()->hasFocus(); }, kKeyTimeoutMs));
    QCOMPARE(f.menuBar()->activeAction(), nullptr);
    keys({QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Return")});
    QVERIFY(QTest::qWaitFor([&] { return f.line().isEmpty(); }, kKeyTimeoutMs));
    QVERIFY(f.window->isVisible());
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("5")));
  }

  // Alt or F10 and then Return, from the history box: nothing runs, the window stays open with its
  // line and history, and the keyboard is back in the history box. Moving to 閉じる and pressing
  // Return still closes at once.
  void returnRightAfterTakingTheBarRunsNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Alt") << QStringLiteral("alt");
    QTest::newRow("F10") << QStringLiteral("F10");
  }
  void returnRightAfterTakingTheBarRunsNothing() {
    QFETCH(QString, key);
    QVERIFY(answerTwiceAndGoIntoTheHistory());

    keys({key});
    QVERIFY(QTest::qWaitFor([&] { return f.menuBar()->hasFocus(); }, kKeyTimeoutMs));
    keys({QStringLiteral("Return")});
    QVERIFY(QTest::qWaitFor([&] { return f.history()->hasFocus(); }, kKeyTimeoutMs));
    QTest::qWait(100);  // time for a command to run, were one to run
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.line(), QStringLiteral("1+2+3=6"));
    QCOMPARE(f.historyLines(), QStringList{QStringLiteral("1+2=3")});

    keys({key});
    QVERIFY(QTest::qWaitFor([&] { return f.menuBar()->hasFocus(); }, kKeyTimeoutMs));
    keys({QStringLiteral("Right"), QStringLiteral("Return")});
    QVERIFY(QTest::qWaitFor([&] { return !f.window->isVisible(); }, kKeyTimeoutMs));
  }

  // With the keyboard in the history box, a click on 式の消去 leaves it in the line: the digits
  // typed next land there.
  void clickOnClearLineFromTheHistoryThenTyping() {
    QVERIFY(answerTwiceAndGoIntoTheHistory());
    click(*f.menuBar(), f.menuBar()->actionGeometry(f.command("clearLineAction")).center());
    QVERIFY(QTest::qWaitFor([&] { return f.line().isEmpty(); }, kKeyTimeoutMs));
    QVERIFY(nextKeysGoIntoTheLine(QStringLiteral("42")));
    QCOMPARE(f.line(), QStringLiteral("42"));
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
