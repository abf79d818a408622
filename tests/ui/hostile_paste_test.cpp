// Whatever another program leaves on the clipboard, a paste through the menu, Ctrl+V, Shift+Insert
// or the line's context menu goes in whole when the line can hold it, as one undo step replacing
// the selection, and otherwise not at all, with a message that says so; Return on it still ends in
// an answer, a status message or an error box. A dropped text is taken as a paste is.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace {

constexpr int kLineLimit = 32767;

QString withUnit(char16_t unit) {
  return QStringLiteral("1+") + QChar(unit) + QStringLiteral("2");
}

// The ways a user pastes: the menu command, the paste keys and the line's own context menu.
const QStringList kPasteWays{"menu", "Ctrl+V", "Shift+Insert", "context menu"};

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

  // Drags a text from another program over the line and drops it at the line's end, as Qt
  // delivers a drag: enter, move, drop. Returns whether the line took the drop.
  bool dropAtTheLinesEnd(const QString& text) const {
    QMimeData data;
    data.setText(text);
    const QPoint at(f.edit()->width() - 4, f.edit()->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.edit(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.edit(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.edit(), &drop);
    return drop.isAccepted();
  }

  bool paste(const QString& how) const {
    if (how == "menu") {
      f.clickMenu("pasteAction");
    } else if (how == "Ctrl+V") {
      QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    } else if (how == "Shift+Insert") {
      QTest::keyClick(f.edit(), Qt::Key_Insert, Qt::ShiftModifier);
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

  void whatTheLineCanHoldGoesInWhole_data() {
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
        {"one character too many", QString("1+").repeated(kLineLimit / 2)},
        {"exactly as much as fits", QString("1+").repeated(kLineLimit / 2 - 1) + "1"},
        {"nothing at all", QString()},
    };
    for (const QString& how : kPasteWays) {
      for (const auto& [name, text] : contents) {
        QTest::addRow("%s, %s", name, qPrintable(how)) << how << text;
      }
    }
  }
  // A text the line can hold goes in whole; a longer one not at all, and the caption and a
  // screen reader say why. Either way Return still ends in an answer, a status message or an
  // error box.
  void whatTheLineCanHoldGoesInWhole() {
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    f.type("7*");
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(paste(how));
    if (clipboard.size() <= kLineLimit - 2) {
      QCOMPARE(f.line(), QStringLiteral("7*") + clipboard);
      QCOMPARE(f.window->windowTitle(), pekano::texts::kStartCaption);
    } else {
      QCOMPARE(f.line(), "7*");
      QCOMPARE(f.edit()->cursorPosition(), 2);
      QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);
      QCOMPARE(f.edit()->accessibleDescription(), pekano::texts::kPasteTooLongMessage);
    }

    f.pressReturn();
    f.tick(1);
    const bool answered = f.line().contains(u'=');
    const bool statusShown = f.window->windowTitle() != pekano::texts::kStartCaption;
    QVERIFY2(answered || statusShown || !f.failures.isEmpty(), qPrintable(f.line().left(80)));
  }

  // A paste replaces the selection, whichever way it was made, when the line can hold the
  // result; one character more, and the line, its caret, its selection and its undo stay as
  // they were. A character of two UTF-16 units is never cut in half at the limit.
  void aPasteFitsWithTheSelectionReplaced_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("leftwards");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("fits");
    const QList<std::tuple<const char*, QString, bool>> contents{
        {"exactly filling the line", QString("9").repeated(kLineLimit - 2), true},
        {"one too many", QString("9").repeated(kLineLimit - 1), false},
        {"an emoji at the limit", QString("9").repeated(kLineLimit - 4) + "😀", true},
        {"an emoji across the limit", QString("9").repeated(kLineLimit - 3) + "😀", false},
    };
    for (const QString& how : kPasteWays) {
      for (const auto& [name, text, fits] : contents) {
        for (const bool leftwards : {true, false}) {
          QTest::addRow("%s, %s, selected %s", name, qPrintable(how),
                        leftwards ? "leftwards" : "rightwards")
              << how << leftwards << text << fits;
        }
      }
    }
  }
  void aPasteFitsWithTheSelectionReplaced() {
    QFETCH(QString, how);
    QFETCH(bool, leftwards);
    QFETCH(QString, clipboard);
    QFETCH(bool, fits);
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
    const int caret = f.edit()->cursorPosition();
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(paste(how));
    if (fits) {
      QCOMPARE(f.line(), "12" + clipboard);
      return;
    }
    QCOMPARE(f.line(), "12345");
    QCOMPARE(f.edit()->selectedText(), "345");
    QCOMPARE(f.edit()->cursorPosition(), caret);
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);
    // The last step undone is still the typing.
    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.line(), "");
  }

  // A paste is an undo step of its own, also right after a deletion, whose step stays open for
  // more: undoing the paste must not undo the deletion with it. The caret stands at the start,
  // at 1, and after a deleted selection.
  void aPasteIsOneUndoStep_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    for (const QString& how : kPasteWays) {
      for (const char* before : {"deletion", "typing", "deleted selection"}) {
        QTest::addRow("%s, after a %s", qPrintable(how), before) << how << QString(before);
      }
    }
  }
  void aPasteIsOneUndoStep() {
    QFETCH(QString, how);
    QFETCH(QString, before);
    int caret = 0;
    if (before == "deletion") {
      f.type("56");
      QTest::keyClick(f.edit(), Qt::Key_Home);
      QTest::keyClick(f.edit(), Qt::Key_Delete);
    } else if (before == "typing") {
      f.type("6");
      caret = 1;
    } else {
      f.type("16");
      QTest::keyClick(f.edit(), Qt::Key_Left);
      QTest::keyClick(f.edit(), Qt::Key_Home, Qt::ShiftModifier);
      QTest::keyClick(f.edit(), Qt::Key_Delete);
    }
    QCOMPARE(f.line(), "6");
    QCOMPARE(f.edit()->cursorPosition(), caret);
    // It fills the line exactly.
    const QString pasted = QString("1").repeated(kLineLimit - 1);
    QGuiApplication::clipboard()->setText(pasted);
    QVERIFY(paste(how));
    QCOMPARE(f.line(), caret == 0 ? pasted + "6" : "6" + pasted);

    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.line(), "6");
  }

  // After an answer the line keeps room for as much as the expression leaves; a longer paste
  // leaves the answer line showing, not yet in the history.
  void pasteAfterAnAnswerFitsAfterTheExpression() {
    f.answer("1+2");
    QGuiApplication::clipboard()->setText(QString("+3").repeated(20'000));
    QVERIFY(paste("Ctrl+V"));
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(f.historyLines(), QStringList{});
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);

    const QString fits = QString("+3").repeated((kLineLimit - 3) / 2);
    QGuiApplication::clipboard()->setText(fits);
    QVERIFY(paste("Ctrl+V"));
    QCOMPARE(f.line(), "1+2" + fits);
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  // A text dragged from another program and dropped on the line is taken as a paste is: it goes
  // in where it is dropped when it fits, also as the first edit of an answer line, and otherwise
  // not at all, with the paste's message.
  void aDropFitsOrIsRefusedAsAPasteIs_data() {
    QTest::addColumn<bool>("onAnAnswer");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("history");
    const QString tooLong = QString("4").repeated(40'000);
    QTest::newRow("40,000 characters on a line") << false << tooLong << "1+2" << QStringList{};
    QTest::newRow("40,000 characters on an answer line")
        << true << tooLong << "1+2=3" << QStringList{};
    QTest::newRow("a fitting text on a line") << false << "*4"
                                              << "1+2*4" << QStringList{};
    QTest::newRow("a fitting text on an answer line") << true << "*4"
                                                      << "1+2*4" << QStringList{"1+2=3"};
  }
  void aDropFitsOrIsRefusedAsAPasteIs() {
    QFETCH(bool, onAnAnswer);
    QFETCH(QString, dropped);
    QFETCH(QString, line);
    QFETCH(QStringList, history);
    f.type("1+2");
    if (onAnAnswer) f.pressReturn();
    const QString captionBefore = f.window->windowTitle();
    const bool undoBefore = f.edit()->isUndoAvailable();
    const bool fits = dropped.size() < kLineLimit;

    QCOMPARE(dropAtTheLinesEnd(dropped), fits);
    QCOMPARE(f.line(), line);
    QCOMPARE(f.edit()->cursorPosition(), line.size());
    QCOMPARE(f.historyLines(), history);
    if (fits) {
      QCOMPARE(f.window->windowTitle(), captionBefore);
      return;
    }
    QCOMPARE(f.edit()->isUndoAvailable(), undoBefore);
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);
    QCOMPARE(f.edit()->accessibleDescription(), pekano::texts::kPasteTooLongMessage);
  }

  // Told once, the message stays in the caption until the next answer, and with the line for a
  // screen reader until the line changes.
  void theMessageGoesWithTheLinesText() {
    f.type("1+2");
    QGuiApplication::clipboard()->setText(QString("4").repeated(kLineLimit));
    QVERIFY(paste("Ctrl+V"));
    QCOMPARE(f.edit()->accessibleDescription(), pekano::texts::kPasteTooLongMessage);
    QTest::keyClick(f.edit(), Qt::Key_Left);
    QCOMPARE(f.edit()->accessibleDescription(), pekano::texts::kPasteTooLongMessage);
    f.type("3");
    QCOMPARE(f.edit()->accessibleDescription(), QString());
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);
    f.pressReturn();
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPromptCaption);
  }
};

QTEST_MAIN(HostilePasteTest)
#include "hostile_paste_test.moc"
