// Every menu command from the keyboard: the direct shortcuts, the menu bar reached with F10 or a
// lone Alt, the tooltips and key bindings that name the shortcuts, and the Tab order.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWindow>
#include <memory>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/menu_commands.h"

namespace {

// The keys a line edits with on Linux desktops: the bindings of the standard keys a QLineEdit acts
// on, in Qt's X11, KDE and GNOME schemes. The tests run on the offscreen platform, whose scheme is
// another; the program meets these on a user's desktop.
const char* const kLineEditingKeysOnLinux[] = {"Ctrl+A",
                                               "Ctrl+Backspace",
                                               "Ctrl+C",
                                               "Ctrl+D",
                                               "Ctrl+Del",
                                               "Ctrl+E",
                                               "Ctrl+End",
                                               "Ctrl+Home",
                                               "Ctrl+Ins",
                                               "Ctrl+K",
                                               "Ctrl+Left",
                                               "Ctrl+Right",
                                               "Ctrl+Shift+A",
                                               "Ctrl+Shift+End",
                                               "Ctrl+Shift+Home",
                                               "Ctrl+Shift+Ins",
                                               "Ctrl+Shift+Left",
                                               "Ctrl+Shift+Right",
                                               "Ctrl+Shift+Z",
                                               "Ctrl+U",
                                               "Ctrl+V",
                                               "Ctrl+X",
                                               "Ctrl+Z",
                                               "Del",
                                               "End",
                                               "F14",
                                               "F16",
                                               "F18",
                                               "F20",
                                               "Home",
                                               "Left",
                                               "Right",
                                               "Shift+Del",
                                               "Shift+End",
                                               "Shift+Home",
                                               "Shift+Ins",
                                               "Shift+Left",
                                               "Shift+Right",
                                               "Backspace",
                                               "Return"};

QList<QKeySequence> everyShortcut() {
  QList<QKeySequence> shortcuts;
  for (const pekano::MenuCommand& command : pekano::kMenuCommands) {
    shortcuts += pekano::shortcutsOf(command);
  }
  return shortcuts;
}

void press(const QKeySequence& sequence) {
  const QKeyCombination keys = sequence[0];
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target != nullptr);
  QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

}  // namespace

// Holds back every key event from the keyboard at the window, as Qt's AT-SPI bridge does until a
// screen reader has seen it, and posts copies later.
class HeldKeys final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !event->spontaneous() || watched->isWidgetType()) return false;
    const auto* held = static_cast<QKeyEvent*>(event);
    copies_.push_back(
        std::make_unique<QKeyEvent>(held->type(), held->key(), held->modifiers(), held->text()));
    return true;
  }
  void postCopies(QWindow* window) {
    for (const auto& copy : copies_) QApplication::sendEvent(window, copy.get());
    copies_.clear();
  }

 private:
  std::vector<std::unique_ptr<QKeyEvent>> copies_;
};

class KeyboardTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

  QWidget* focused() const { return QApplication::focusWidget(); }
  QAction* currentCommand() const { return f.menuBar()->activeAction(); }

  void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::keyClick(target, key, modifiers);
  }

  // An answer line in the line and one answer in the history box.
  void answerTwice() const {
    f.answer("1+2");
    f.type("+4");
    f.pressReturn();
    QCOMPARE(f.line(), "1+2+4=7");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  // The caption the bar's command shows and the tooltip the pointer finds over it.
  QString toolTipOver(QAction* command) const {
    QToolTip::hideText();
    const QRect place = f.menuBar()->actionGeometry(command);
    QHelpEvent help(QEvent::ToolTip, place.center(), f.menuBar()->mapToGlobal(place.center()));
    QApplication::sendEvent(f.menuBar(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

 private slots:
  // The offscreen platform warns that it cannot raise a tooltip's window; the tooltip shows all
  // the same.
  void initTestCase() {
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (message == QLatin1String("This plugin does not support raise()")) return;
          previous(type, context, message);
        });
  }
  void init() { QVERIFY(f.open()); }
  void cleanup() {
    QToolTip::hideText();
    f.close();
  }

  // Each shortcut, from the line and from the history box, does what its command does.
  void shortcutsRunTheirCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("fromHistory");
    for (const bool fromHistory : {false, true}) {
      for (const pekano::MenuCommand& command : pekano::kMenuCommands) {
        const QString name = pekano::objectNameOf(command);
        for (const QKeySequence& keys : pekano::shortcutsOf(command)) {
          QTest::addRow("%s %s from the %s", qPrintable(name), qPrintable(keys.toString()),
                        fromHistory ? "history" : "line")
              << name << keys << fromHistory;
        }
      }
    }
  }
  void shortcutsRunTheirCommands() {
    QFETCH(QString, command);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, fromHistory);
    answerTwice();
    if (fromHistory) {
      QTest::mouseClick(f.history()->viewport(), Qt::LeftButton);
      QVERIFY(f.history()->hasFocus());
    }
    clipboard()->setText(QStringLiteral("5*6"));
    press(keys);

    if (command == "closeAction") {
      QVERIFY(!f.window->isVisible());
    } else if (command == "clearLineAction") {
      QCOMPARE(f.line(), "");
    } else if (command == "pasteAction") {
      QVERIFY2(f.line().contains("5*6"), qPrintable(f.line()));
    } else if (command == "copyAnswerAction") {
      QCOMPARE(clipboard()->text(), "7");
      QCOMPARE(f.line(), "1+2+4=7");
    } else if (command == "clearHistoryAction") {
      QVERIFY(f.historyLines().isEmpty());
      QCOMPARE(f.line(), "1+2+4=7");
    } else if (command == "toggleKeypadAction") {
      QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの非表示");
      QVERIFY(f.ticksUntilStill() > 0);
      QVERIFY(f.key("key5")->isVisible());
    } else {
      QFAIL("a command without a check");
    }
  }

  // With the keyboard in the history box (after copying an old answer from it, say), the
  // commands that act on the line, 式の消去 and 式の貼り付け, leave the keyboard in the line with
  // the caret where they left it, so that the digits typed next go in there; the other commands
  // leave it in the history box, or in the line when 履歴の消去 has hidden the box. By a click,
  // a shortcut or the bar's keyboard alike.
  void commandsLeaveTheKeyboardWhereTheNextKeysBelong_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("lineAfterA5");  // empty: the keyboard stays in the history box
    const struct {
      const char* command;
      const char* lineAfterA5;
    } commands[] = {
        {"clearLineAction", "5"},
        {"pasteAction", "1+2+45*65"},
        // The box is gone: the keyboard goes to the line as Tab brings it there, all selected.
        {"clearHistoryAction", "5"},
        {"copyAnswerAction", ""},
        {"toggleKeypadAction", ""},
    };
    for (const char* way : {"click", "shortcut", "bar"}) {
      for (const auto& each : commands) {
        QTest::addRow("%s by %s", each.command, way)
            << QString::fromLatin1(each.command) << QString::fromLatin1(way)
            << QString::fromLatin1(each.lineAfterA5);
      }
    }
  }
  void commandsLeaveTheKeyboardWhereTheNextKeysBelong() {
    QFETCH(QString, command);
    QFETCH(QString, way);
    QFETCH(QString, lineAfterA5);
    answerTwice();
    clipboard()->setText(QStringLiteral("5*6"));
    QTest::mouseClick(f.history()->viewport(), Qt::LeftButton);
    QVERIFY(f.history()->hasFocus());

    QAction* action = f.command(qPrintable(command));
    if (way == "click") {
      f.clickMenu(qPrintable(command));
    } else if (way == "shortcut") {
      press(action->shortcuts().constFirst());
    } else {
      pressOn(f.history(), Qt::Key_F10);
      for (int step = 0; step < 7 && currentCommand() != action; ++step) {
        pressOn(f.menuBar(), Qt::Key_Right);
      }
      QCOMPARE(currentCommand(), action);
      pressOn(f.menuBar(), Qt::Key_Return);
    }

    QVERIFY(focused() != nullptr);
    QTest::keyClick(focused(), Qt::Key_5);
    if (lineAfterA5.isEmpty()) {
      QCOMPARE(focused(), f.history());
      QCOMPARE(f.line(), "1+2+4=7");
    } else {
      QCOMPARE(focused(), f.edit());
      QCOMPARE(f.line(), lineAfterA5);
    }
  }

  void shortcutsLeaveTheLinesEditingKeysToTheLine() {
    QList<QKeySequence> editingKeys;
    for (const char* keys : kLineEditingKeysOnLinux) editingKeys.append(QKeySequence(keys));
    // And whatever the platform the tests run on binds to the same standard keys.
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Deselect; ++key) {
      const auto standard = static_cast<QKeySequence::StandardKey>(key);
      // A window's own commands may take the keys that mean the same.
      if (standard == QKeySequence::Quit || standard == QKeySequence::Close ||
          standard == QKeySequence::Cancel) {
        continue;
      }
      editingKeys += QKeySequence::keyBindings(standard);
    }
    const QList<QKeySequence> shortcuts = everyShortcut();
    QCOMPARE(shortcuts.size(), 7);
    for (const QKeySequence& shortcut : shortcuts) {
      QVERIFY2(!editingKeys.contains(shortcut), qPrintable(shortcut.toString()));
    }
  }

  // The line's text, caret and selection stay as they are under every shortcut but those of the
  // commands that change the line.
  void shortcutsLeaveTheLineAlone() {
    f.type("12+34");
    f.edit()->setSelection(4, -2);  // "+3", the caret at its start
    clipboard()->setText(QStringLiteral("kept"));
    for (const char* command : {"copyAnswerAction", "clearHistoryAction", "toggleKeypadAction"}) {
      for (const QKeySequence& keys : pekano::shortcutsOf(pekano::menuCommand(command)))
        press(keys);
      QCOMPARE(f.line(), "12+34");
      QCOMPARE(f.edit()->selectedText(), "+3");
      QCOMPARE(f.edit()->cursorPosition(), 2);
      QVERIFY(f.edit()->hasFocus());
    }
    QCOMPARE(clipboard()->text(), "kept");  // no answer to copy
  }

  // F10 or a lone Alt, then Right four times to 答えのコピー, Return: the answer is copied, and
  // the focus is back in the line with its caret where it was.
  void barFromTheKeyboardRunsACommand_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("runKey");
    QTest::newRow("F10 and Return") << int(Qt::Key_F10) << int(Qt::Key_Return);
    QTest::newRow("Alt and Return") << int(Qt::Key_Alt) << int(Qt::Key_Return);
    QTest::newRow("F10 and Space") << int(Qt::Key_F10) << int(Qt::Key_Space);
    QTest::newRow("F10 and Enter") << int(Qt::Key_F10) << int(Qt::Key_Enter);
  }
  void barFromTheKeyboardRunsACommand() {
    QFETCH(int, key);
    QFETCH(int, runKey);
    f.answer("1+2");
    f.edit()->setCursorPosition(2);
    clipboard()->setText(QStringLiteral("before"));

    pressOn(f.edit(), Qt::Key(key));
    QVERIFY(f.menuBar()->hasFocus());
    QCOMPARE(currentCommand(), nullptr);
    for (int step = 0; step < 4; ++step) pressOn(f.menuBar(), Qt::Key_Right);
    QCOMPARE(currentCommand(), f.command("copyAnswerAction"));
    QCOMPARE(clipboard()->text(), "before");
    pressOn(f.menuBar(), Qt::Key(runKey));

    QCOMPARE(clipboard()->text(), "3");
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(currentCommand(), nullptr);
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(f.edit()->cursorPosition(), 2);
    QVERIFY(!f.edit()->hasSelectedText());
  }

  // Return, Enter or Space right after F10 or a lone Alt runs nothing (the user who brushed Alt
  // and wanted an answer): the window stays open with its line and history, and the keyboard is
  // back in the line. Moving to 閉じる first and then pressing the key still closes at once.
  void runKeyRightAfterTakingTheBarRunsNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("runKey");
    for (const int key : {int(Qt::Key_F10), int(Qt::Key_Alt)}) {
      for (const int runKey : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
        QTest::addRow("%s then %s", qPrintable(QKeySequence(key).toString()),
                      qPrintable(QKeySequence(runKey).toString()))
            << key << runKey;
      }
    }
  }
  void runKeyRightAfterTakingTheBarRunsNothing() {
    QFETCH(int, key);
    QFETCH(int, runKey);
    answerTwice();
    f.edit()->setCursorPosition(3);

    pressOn(f.edit(), Qt::Key(key));
    QVERIFY(f.menuBar()->hasFocus());
    QCOMPARE(currentCommand(), nullptr);
    pressOn(f.menuBar(), Qt::Key(runKey));
    QVERIFY(f.window->isVisible());
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(f.edit()->cursorPosition(), 3);
    QCOMPARE(f.line(), "1+2+4=7");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});

    pressOn(f.edit(), Qt::Key(key));
    pressOn(f.menuBar(), Qt::Key_Right);
    QCOMPARE(currentCommand(), f.command("closeAction"));
    pressOn(f.menuBar(), Qt::Key(runKey));
    QVERIFY(!f.window->isVisible());
  }

  void leftAndRightMoveAlongTheBarAndAround() {
    pressOn(f.edit(), Qt::Key_F10);
    pressOn(f.menuBar(), Qt::Key_Left);
    QCOMPARE(currentCommand(), f.command("toggleKeypadAction"));
    pressOn(f.menuBar(), Qt::Key_Right);
    QCOMPARE(currentCommand(), f.command("closeAction"));
    pressOn(f.menuBar(), Qt::Key_Right);
    QCOMPARE(currentCommand(), f.command("clearLineAction"));
  }

  // Escape, F10 or Alt again leave the bar for the control that had the focus, which keeps its
  // caret and selection; Escape there does not clear the line.
  void barHandsTheFocusBack_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
  }
  void barHandsTheFocusBack() {
    QFETCH(int, key);
    f.type("12+34");
    f.edit()->setSelection(4, -2);
    pressOn(f.edit(), Qt::Key_F10);
    pressOn(f.menuBar(), Qt::Key_Right);
    pressOn(f.menuBar(), Qt::Key(key));
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(currentCommand(), nullptr);
    QCOMPARE(f.line(), "12+34");
    QCOMPARE(f.edit()->selectedText(), "+3");
    QCOMPARE(f.edit()->cursorPosition(), 2);

    // From the history box, back to the history box.
    f.edit()->clear();
    answerTwice();
    QTest::mouseClick(f.history()->viewport(), Qt::LeftButton);
    pressOn(f.history(), Qt::Key_F10);
    QVERIFY(f.menuBar()->hasFocus());
    pressOn(f.menuBar(), Qt::Key(key));
    QVERIFY(f.history()->hasFocus());
  }

  // The control the bar came from is gone when the bar leaves (履歴の消去 from the bar's
  // keyboard hides the history box): the keyboard goes to the next control Tab reaches, the
  // line, and the next keys go in there instead of being lost.
  void barHandsTheFocusOnWhenItsControlIsGone() {
    f.answer("1+2");
    f.type("4");
    f.pressReturn();
    QCOMPARE(f.line(), "1+24=25");
    pressOn(f.edit(), Qt::Key_Tab);
    QVERIFY(f.history()->hasFocus());
    pressOn(f.history(), Qt::Key_F10);
    QVERIFY(f.menuBar()->hasFocus());
    press(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    QVERIFY(!f.history()->isVisible());
    pressOn(f.menuBar(), Qt::Key_Escape);
    QCOMPARE(focused(), f.edit());
    press(QKeySequence(QStringLiteral("5")));
    QCOMPARE(f.line(), "1+245");
  }

  // Alt held with another key, or with a click, is no lone Alt.
  void altWithSomethingElseLeavesTheBarAlone() {
    QTest::keyPress(f.edit(), Qt::Key_Alt);
    QTest::keyClick(f.edit(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(f.edit(), Qt::Key_Alt);
    QVERIFY(f.edit()->hasFocus());

    QTest::keyPress(f.edit(), Qt::Key_Alt);
    QTest::mouseClick(f.edit(), Qt::LeftButton, Qt::AltModifier, QPoint(2, 14));
    QTest::keyRelease(f.edit(), Qt::Key_Alt);
    QVERIFY(f.edit()->hasFocus());

    QTest::keyClick(f.edit(), Qt::Key_Alt);  // and alone it is
    QVERIFY(f.menuBar()->hasFocus());
  }

  // With a screen reader listening, Qt's AT-SPI bridge holds each key event back at the window
  // until the reader has seen it, then posts a copy to the window, late. A lone Alt takes the bar
  // in its place among the keys typed: the keys typed before it still reach the line, and the
  // copies of Alt do not take the bar back.
  void aLoneAltKeepsItsPlaceAmongLateKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("Alt alone") << QString();
    QTest::newRow("Alt right after typing") << QStringLiteral("12");
  }
  void aLoneAltKeepsItsPlaceAmongLateKeys() {
    QFETCH(QString, typed);
    QWindow* window = f.window->windowHandle();
    HeldKeys reader;
    qApp->installEventFilter(&reader);
    for (const QChar digit : typed) {
      QTest::keyClick(window, Qt::Key(digit.unicode()));
    }
    QTest::keyClick(window, Qt::Key_Alt);
    qApp->removeEventFilter(&reader);
    QVERIFY(f.edit()->hasFocus());  // nothing has reached the controls yet
    reader.postCopies(window);
    QVERIFY(f.menuBar()->hasFocus());
    QCOMPARE(f.line(), typed);
  }

  // A command clicked while the bar has the keyboard runs with the focus back where it was.
  void clickOnTheBarWhileItHasTheKeyboard() {
    f.answer("1+2");
    pressOn(f.edit(), Qt::Key_F10);
    f.clickMenu("copyAnswerAction");
    QCOMPARE(clipboard()->text(), "3");
    QVERIFY(f.edit()->hasFocus());
  }

  // Clicked while the keyboard is elsewhere, a command leaves the keyboard where it is: in the
  // history box, which keeps its caret.
  void clickOnTheBarLeavesTheKeyboardWhereItIs() {
    answerTwice();
    QTest::mouseClick(f.history()->viewport(), Qt::LeftButton);
    QVERIFY(f.history()->hasFocus());
    f.clickMenu("copyAnswerAction");
    QCOMPARE(clipboard()->text(), "7");
    QVERIFY(f.history()->hasFocus());
  }

  // While the bar has the keyboard its command stays current with the pointer gone, and the
  // arrow keys find one again when none is.
  void barKeepsACurrentCommand() {
    pressOn(f.edit(), Qt::Key_F10);
    pressOn(f.menuBar(), Qt::Key_Right);
    pressOn(f.menuBar(), Qt::Key_Right);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.menuBar(), &leave);
    QCOMPARE(currentCommand(), f.command("clearLineAction"));
    f.menuBar()->setActiveAction(nullptr);
    pressOn(f.menuBar(), Qt::Key_Right);
    QCOMPARE(currentCommand(), f.command("closeAction"));
  }

  // Escape on the bar goes back to the line, even with no command current; it never reaches
  // the shortcut that clears the line.
  void escapeOnTheBarNeverClearsTheLine() {
    f.type("12");
    pressOn(f.edit(), Qt::Key_F10);
    f.menuBar()->setActiveAction(nullptr);
    pressOn(f.menuBar(), Qt::Key_Escape);
    QCOMPARE(f.line(), "12");
    QVERIFY(f.edit()->hasFocus());
  }

  void tooltipsNameTheShortcuts_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("close") << "closeAction"
                           << "閉じる (Ctrl+Q, Ctrl+W)";
    QTest::newRow("clear line") << "clearLineAction"
                                << "式の消去 (Esc)";
    QTest::newRow("paste") << "pasteAction"
                           << "式の貼り付け (Ctrl+Shift+V)";
    QTest::newRow("copy answer") << "copyAnswerAction"
                                 << "答えのコピー (Ctrl+Shift+C)";
    QTest::newRow("clear history") << "clearHistoryAction"
                                   << "履歴の消去 (Ctrl+Shift+D)";
    QTest::newRow("keypad") << "toggleKeypadAction"
                            << "キーボードの表示 (Ctrl+Shift+K)";
  }
  void tooltipsNameTheShortcuts() {
    QFETCH(QString, command);
    QFETCH(QString, toolTip);
    QCOMPARE(toolTipOver(f.command(qPrintable(command))), toolTip);
  }

  void keypadTooltipFollowsItsCaption() {
    QAction* toggle = f.command("toggleKeypadAction");
    press(
        pekano::shortcutsOf(pekano::menuCommand(pekano::MenuCommandId::ToggleKeypad)).constFirst());
    QCOMPARE(toolTipOver(toggle), "キーボードの非表示 (Ctrl+Shift+K)");
    QCOMPARE(toggle->toolTip(), "キーボードの非表示 (Ctrl+Shift+K)");
  }

  // What a screen reader gives as each command's key binding: its first shortcut, as the
  // accelerator Qt's bridge answers with (Qt's menu items name no key binding of their own).
  void commandsExposeTheirKeyBindings() {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.menuBar());
    QVERIFY(bar != nullptr);
    const QList<QAction*> commands = f.menuBar()->actions();
    QCOMPARE(bar->childCount(), commands.size());
    for (int i = 0; i < bar->childCount(); ++i) {
      QCOMPARE(bar->child(i)->text(QAccessible::Accelerator),
               commands[i]->shortcuts().constFirst().toString());
    }
  }

  // Tab goes between the line and the history box only: the keypad keys stay out of its way
  // even when they show, and so does the menu bar.
  void tabGoesBetweenTheLineAndTheHistoryOnly() {
    answerTwice();
    press(
        pekano::shortcutsOf(pekano::menuCommand(pekano::MenuCommandId::ToggleKeypad)).constFirst());
    QVERIFY(f.ticksUntilStill() > 0);
    QVERIFY(f.key("key5")->isVisible());
    QList<QWidget*> reached;
    for (int step = 0; step < 4; ++step) {
      QTest::keyClick(focused(), Qt::Key_Tab);
      reached.append(focused());
    }
    const QList<QWidget*> expected{f.history(), f.edit(), f.history(), f.edit()};
    QCOMPARE(reached, expected);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    QCOMPARE(focused(), f.history());
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
