// What a screen reader is told, heard offscreen and fast: what each menu command says it did and
// each status message, as the description changes the window sends a reader, and the status
// message the line carries as its own description. The AT-SPI end-to-end test hears the same
// over a real bus, with a reader's rules; this suite fails at once when one is no longer sent.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/screen_reader_announcement.h"
#include "ui/texts.h"

namespace texts = pekano::texts;

namespace {

struct DescriptionChange {
  const QWidget* followed;
  QString description;
};

// The description changes the window sent, in order.
std::vector<DescriptionChange> sent;

void hear(const QWidget* followed, const QString& description) {
  sent.push_back({followed, description});
}

// What a reader says: each change to a text. A reader says nothing for a description equal to
// the last one it saw, so each text must come after an empty one, on the same widget; a change
// that breaks that rule is heard as "<unheard>".
QStringList saidByAReader() {
  QStringList said;
  for (std::size_t index = 0; index < sent.size(); ++index) {
    if (sent[index].description.isEmpty()) continue;
    const bool afterEmpty = index > 0 && sent[index - 1].description.isEmpty() &&
                            sent[index - 1].followed == sent[index].followed;
    said.append(afterEmpty ? sent[index].description : QStringLiteral("<unheard>"));
  }
  return said;
}

}  // namespace

class ScreenReaderTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  QWidget* focused() const { return QApplication::focusWidget(); }
  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

  static void forgetWhatWasHeard() { sent.clear(); }

  QString lineDescription() const { return f.edit()->accessibleDescription(); }

  // Runs a menu command by a click on the bar, its first shortcut, or the bar's keyboard.
  void run(const char* command, const QString& way) const {
    QAction* action = f.command(command);
    if (way == "click") {
      f.clickMenu(command);
    } else if (way == "shortcut") {
      const QKeyCombination keys = action->shortcuts().constFirst()[0];
      QTest::keyClick(focused(), keys.key(), keys.keyboardModifiers());
    } else {
      QTest::keyClick(focused(), Qt::Key_F10);
      for (int step = 0; step < 7 && f.menuBar()->activeAction() != action; ++step) {
        QTest::keyClick(f.menuBar(), Qt::Key_Right);
      }
      QTest::keyClick(f.menuBar(), Qt::Key_Return);
    }
  }

 private slots:
  void initTestCase() { pekano::listenToAnnouncements(hear); }
  void cleanupTestCase() { pekano::listenToAnnouncements(nullptr); }
  void init() {
    QVERIFY(f.open());
    forgetWhatWasHeard();
  }
  void cleanup() { f.close(); }

  // Each command says what it did, once, on the control the keyboard is in afterwards, which a
  // reader follows; by mouse, shortcut and the bar's keyboard alike, the same message twice in a
  // row included.
  void commandsSayWhatTheyDid_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");  // what the line holds, or "answered" for 1+2+4=7
    QTest::addColumn<QString>("copied");  // the clipboard's text
    QTest::addColumn<QString>("said");
    const struct {
      const char* command;
      const char* before;
      const char* clipboard;
      QString said;
    } cases[] = {
        {"clearLineAction", "answered", "", texts::kLineClearedMessage},
        {"clearLineAction", "", "", texts::kLineClearedMessage},
        {"pasteAction", "", "5*6", texts::kPastedMessage},
        {"pasteAction", "12", "", texts::kNothingToPasteMessage},
        {"copyAnswerAction", "answered", "", texts::answerCopiedMessage(QStringLiteral("7"))},
        {"copyAnswerAction", "12", "", texts::kNoAnswerToCopyMessage},
        {"clearHistoryAction", "answered", "", texts::kHistoryClearedMessage},
        {"toggleKeypadAction", "12", "", texts::kKeypadShownMessage},
    };
    for (const char* way : {"click", "shortcut", "bar"}) {
      for (const auto& each : cases) {
        QTest::addRow("%s by %s, line %s, clipboard \"%s\"", each.command, way, each.before,
                      each.clipboard)
            << QString::fromLatin1(way) << QString::fromLatin1(each.command)
            << QString::fromLatin1(each.before) << QString::fromLatin1(each.clipboard) << each.said;
      }
    }
  }
  void commandsSayWhatTheyDid() {
    QFETCH(QString, way);
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, copied);
    QFETCH(QString, said);
    if (before == "answered") {
      f.answer("1+2");
      f.type("+4");
      f.pressReturn();
    } else {
      f.type(before);
    }
    clipboard()->setText(copied);
    forgetWhatWasHeard();

    run(qPrintable(command), way);
    QCOMPARE(saidByAReader(), QStringList{said});
    QCOMPARE(sent.back().followed, focused());

    // Said again when it happens again.
    if (command == "toggleKeypadAction") {
      run(qPrintable(command), way);
      QCOMPARE(saidByAReader(), (QStringList{said, texts::kKeypadHiddenMessage}));
    } else if (command != "clearHistoryAction") {
      run(qPrintable(command), way);
      QCOMPARE(saidByAReader().size(), 2);
      QCOMPARE(saidByAReader().back(), saidByAReader().front());
    }
  }

  // A status message is said when it shows, 50 ms after the failed check and not before, on the
  // line; it is the line's description from then until the line's text changes.
  void statusMessagesAreSaidWhenTheyShow_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("said");
    QTest::newRow("ends with an operator") << "1+" << texts::kEndsWithOperatorMessage;
    QTest::newRow("wrong order") << "1++2" << texts::kWrongOrderMessage;
    QTest::newRow("a space between numbers")
        << "1 000" << texts::kBetweenNumbersMessage.arg(texts::kSpaceName);
    QTest::newRow("a percent after a number") << "10%" << texts::kAfterNumberMessage.arg("%");
  }
  void statusMessagesAreSaidWhenTheyShow() {
    QFETCH(QString, expression);
    QFETCH(QString, said);
    f.answer(expression);
    f.wait(49);
    QCOMPARE(saidByAReader(), QStringList());
    QCOMPARE(lineDescription(), QString());
    f.wait(1);
    QCOMPARE(saidByAReader(), QStringList{said});
    QCOMPARE(sent.back().followed, f.edit());
    QCOMPARE(lineDescription(), said);

    QTest::keyClick(f.edit(), Qt::Key_Left);  // the caret moves; the mistake is still there
    QCOMPARE(lineDescription(), said);
    QTest::keyClick(f.edit(), Qt::Key_3);
    QCOMPARE(lineDescription(), QString());
    QCOMPARE(saidByAReader(), QStringList{said});
  }

  // A second failed check before the first one's message shows changes the message, not its
  // moment: the second message is said 50 ms after the first check, once.
  void aSecondFailedCheckKeepsTheMoment() {
    f.answer("1+");
    f.wait(30);
    f.type("+2");
    f.pressReturn();  // 1++2
    f.wait(19);
    QCOMPARE(saidByAReader(), QStringList());
    f.wait(1);
    QCOMPARE(saidByAReader(), QStringList{texts::kWrongOrderMessage});
    f.wait(1000);
    QCOMPARE(saidByAReader(), QStringList{texts::kWrongOrderMessage});
  }

  // A paste that does not fit says so at once, by the menu and by the keys, and the message is
  // the line's description.
  void aRefusedPasteIsSaidAtOnce_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("menu") << "click";
    QTest::newRow("menu's shortcut") << "shortcut";
    QTest::newRow("Ctrl+V") << "Ctrl+V";
  }
  void aRefusedPasteIsSaidAtOnce() {
    QFETCH(QString, way);
    f.type("12");
    clipboard()->setText(QString(40000, u'1'));
    forgetWhatWasHeard();
    if (way == "Ctrl+V") {
      QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    } else {
      run("pasteAction", way);
    }
    QCOMPARE(f.line(), "12");
    QCOMPARE(saidByAReader(), QStringList{texts::kPasteTooLongMessage});
    QCOMPARE(sent.back().followed, f.edit());
    QCOMPARE(lineDescription(), texts::kPasteTooLongMessage);
  }

  // A message still waiting for its moment when the next answer comes is never said.
  void aWithdrawnMessageIsNeverSaid() {
    f.answer("1+");
    f.edit()->clear();
    f.answer("3*4");
    f.wait(1000);
    QCOMPARE(saidByAReader(), QStringList());
    QCOMPARE(lineDescription(), QString());
  }
};

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
