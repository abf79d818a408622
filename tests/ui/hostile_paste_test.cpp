// Whatever another program leaves on the clipboard, a paste through the menu, Ctrl+V or the
// line's context menu keeps at most the line's limit, loses nothing of it the line could hold, is
// one undo step and replaces the selection, and Return on it still ends in an answer, a status
// message or an error box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>

#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace {

constexpr int kLineLimit = 32767;

QString withUnit(char16_t unit) {
  return QStringLiteral("1+") + QChar(unit) + QStringLiteral("2");
}

// The three ways a user pastes: the menu command, Ctrl+V and the line's own context menu.
const QStringList kPasteWays{"menu", "Ctrl+V", "context menu"};

}  // namespace

class HostilePasteTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  // Right-clicks the line and chooses the paste command of its context menu. Returns false when
  // the menu or the command does not show.
  bool pasteThroughTheContextMenu() const {
    QTest::mouseClick(f.edit(), Qt::RightButton, Qt::NoModifier, f.edit()->rect().center());
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    if (!QTest::qWaitFor([&] { return openMenu() != nullptr; })) return false;
    QMenu* menu = openMenu();
    const QList<QAction*> commands = menu->actions();
    const auto paste = std::find_if(commands.begin(), commands.end(), [](const QAction* command) {
      return command->text().endsWith(QStringLiteral("Ctrl+V"));
    });
    if (paste != commands.end()) (*paste)->trigger();
    menu->close();
    return paste != commands.end();
  }

  bool paste(const QString& how) const {
    if (how == "menu") {
      f.clickMenu("pasteAction");
    } else if (how == "Ctrl+V") {
      QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    } else {
      return pasteThroughTheContextMenu();
    }
    return true;
  }

  static void addPasteWays() {
    QTest::addColumn<QString>("how");
    for (const QString& how : kPasteWays) QTest::newRow(qPrintable(how)) << how;
  }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  void pasteKeepsWhatTheLineCanHold_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clipboard");
    const QList<std::pair<const char*, QString>> contents{
        {"1 MB of text", QString("12+").repeated(350'000)},
        {"NUL characters", withUnit(0)},
        {"a lone high surrogate", withUnit(0xD800)},
        {"a lone low surrogate", withUnit(0xDC00)},
        {"right-to-left marks", QStringLiteral("\u200F1+\u202E2\u202C")},
        {"emoji", QStringLiteral("1+2😀×３")},
        {"10,000 lines", QString("1\n").repeated(10'000)},
        {"nothing at all", QString()},
    };
    for (const QString& how : kPasteWays) {
      for (const auto& [name, text] : contents) {
        QTest::addRow("%s, %s", name, qPrintable(how)) << how << text;
      }
    }
  }
  void pasteKeepsWhatTheLineCanHold() {
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    f.type("7*");
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(paste(how));
    QCOMPARE(f.line(), (QStringLiteral("7*") + clipboard).left(kLineLimit));
    QVERIFY(f.line().size() <= kLineLimit);

    f.pressReturn();
    f.tick(1);
    const bool answered = f.line().contains(u'=');
    const bool statusShown = f.window->windowTitle() != pekano::texts::kStartCaption;
    QVERIFY2(answered || statusShown || !f.failures.isEmpty(), qPrintable(f.line().left(80)));
  }

  // Cut at the limit, a paste leaves out a character whose second half does not fit, instead of
  // leaving half of it in the line.
  void pasteCutAtTheLimitKeepsCharactersWhole_data() { addPasteWays(); }
  void pasteCutAtTheLimitKeepsCharactersWhole() {
    QFETCH(QString, how);
    QGuiApplication::clipboard()->setText(QString("1").repeated(kLineLimit - 1) + "😀");
    QVERIFY(paste(how));
    QCOMPARE(f.line(), QString("1").repeated(kLineLimit - 1));
  }

  // A paste cut at the limit is an undo step of its own, also when the caret stands where the
  // step is separated by moving it away and back (to position 1 from 0, to 0 from anywhere else).
  // Typing, or deleting, right before the paste would otherwise be undone with it.
  void pasteCutAtTheLimitIsOneUndoStep_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("caret");
    for (const QString& how : kPasteWays) {
      for (const int caret : {0, 1}) {
        QTest::addRow("%s, caret at %d", qPrintable(how), caret) << how << caret;
      }
    }
  }
  void pasteCutAtTheLimitIsOneUndoStep() {
    QFETCH(QString, how);
    QFETCH(int, caret);
    if (caret == 0) {
      // A deletion leaves the caret at the start, with the edit still open for more.
      f.type("56");
      QTest::keyClick(f.edit(), Qt::Key_Home);
      QTest::keyClick(f.edit(), Qt::Key_Delete);
    } else {
      f.type("6");
    }
    QCOMPARE(f.line(), "6");
    QCOMPARE(f.edit()->cursorPosition(), caret);
    const QString pasted = QString("1").repeated(kLineLimit - 1);
    QGuiApplication::clipboard()->setText(pasted + "1");
    QVERIFY(paste(how));
    QCOMPARE(f.line(), caret == 0 ? pasted + "6" : "6" + pasted);

    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.line(), "6");
  }

  // A paste cut at the limit replaces the selection, whichever way it was made.
  void pasteCutAtTheLimitReplacesTheSelection_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("leftwards");
    for (const QString& how : kPasteWays) {
      QTest::addRow("%s, selected leftwards", qPrintable(how)) << how << true;
      QTest::addRow("%s, selected rightwards", qPrintable(how)) << how << false;
    }
  }
  void pasteCutAtTheLimitReplacesTheSelection() {
    QFETCH(QString, how);
    QFETCH(bool, leftwards);
    f.type("12345");
    // "345" selected from the end (End, Shift+Left three times) or from "3" on.
    if (!leftwards) {
      QTest::keyClick(f.edit(), Qt::Key_Left);
      QTest::keyClick(f.edit(), Qt::Key_Left);
      QTest::keyClick(f.edit(), Qt::Key_Left);
    }
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(f.edit(), leftwards ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier);
    }
    QCOMPARE(f.edit()->selectedText(), "345");
    QGuiApplication::clipboard()->setText(QString("9").repeated(kLineLimit));
    QVERIFY(paste(how));
    QCOMPARE(f.line(), "12" + QString("9").repeated(kLineLimit - 2));
  }

  // A paste after an answer keeps, after the expression, what the line can still hold.
  void pasteAfterAnAnswerKeepsWhatTheLineCanHold() {
    f.answer("1+2");
    QGuiApplication::clipboard()->setText(QString("+3").repeated(20'000));
    QVERIFY(paste("Ctrl+V"));
    QCOMPARE(f.line(), (QStringLiteral("1+2") + QString("+3").repeated(20'000)).left(kLineLimit));
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }
};

QTEST_MAIN(HostilePasteTest)
#include "hostile_paste_test.moc"
