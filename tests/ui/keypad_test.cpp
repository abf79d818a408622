// The keypad's slide, driven tick by tick, and its buttons, clicked with the mouse through the
// window so that only buttons out from under the expression line can be hit.
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>
#include <vector>

#include "tests/ui/window_fixture.h"

using Mode = pekano::CalculatorWindow::Mode;
using pekano::testing::kKeyNames;

namespace {

// Where each key stands in the open keypad, and how far above the panel's bottom edge its row
// rides: rows come out bottom first as the panel grows.
struct DesignedKey {
  const char* name;
  QRect openPlace;
  int rowThreshold;
};

const std::vector<DesignedKey> kDesignedKeys{
    {"key7", {257, 7, 41, 25}, 124},
    {"key8", {304, 7, 41, 25}, 124},
    {"key9", {351, 7, 41, 25}, 124},
    {"keyDivide", {398, 7, 41, 25}, 124},
    {"keyDeleteBefore", {445, 7, 41, 25}, 124},
    {"keyClear", {492, 7, 41, 25}, 124},
    {"key4", {257, 38, 41, 25}, 93},
    {"key5", {304, 38, 41, 25}, 93},
    {"key6", {351, 38, 41, 25}, 93},
    {"keyTimes", {398, 38, 41, 25}, 93},
    {"keyOpenBracket", {445, 38, 41, 25}, 93},
    {"key1", {257, 69, 41, 25}, 62},
    {"key2", {304, 69, 41, 25}, 62},
    {"key3", {351, 69, 41, 25}, 62},
    {"keyMinus", {398, 69, 41, 25}, 62},
    {"keyCloseBracket", {445, 69, 41, 25}, 62},
    {"key0", {257, 100, 88, 25}, 31},
    {"keyPoint", {351, 100, 41, 25}, 31},
    {"keyPlus", {398, 100, 41, 25}, 31},
    {"keyEquals", {445, 100, 41, 25}, 31},
};

}  // namespace

class KeypadTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  // Every row stands where the panel's height puts it: out above the bottom edge once the height
  // meets its threshold, else at the panel's top.
  void verifyRowsFollowThePanel() const {
    const int height = f.panel()->height();
    for (const DesignedKey& key : kDesignedKeys) {
      const int top = height >= key.rowThreshold ? height - key.rowThreshold : 0;
      QCOMPARE(f.key(key.name)->y(), top);
    }
  }

  void verifyWindowFitsThePanel() const {
    const QWidget& panel = *f.panel();
    const int memoBottom = f.history()->isHidden() ? 0 : f.history()->geometry().bottom() + 1;
    QCOMPARE(f.clientSize(), QSize(550, std::max({29, panel.y() + panel.height(), memoBottom})));
  }

  void openKeypad() const {
    f.clickMenu("toggleKeypadAction");
    QVERIFY(f.tickUntilStopped() > 0);
  }

  // Puts an answer line into the history box.
  void recordAnswer(const QString& expression) const {
    f.answer(expression);
    f.clickMenu("clearLineAction");
  }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  void openingGrowsThePanelThenSlidesItDown() {
    pekano::CalculatorWindow& window = *f.window;
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの非表示");
    QCOMPARE(window.mode(), Mode::KeypadOpening);
    QCOMPARE(f.timer()->interval(), 20);
    QVERIFY(f.timer()->isActive());

    int growthTicks = 0;
    while (f.panel()->height() <= 130) {
      f.tick(1);
      ++growthTicks;
      QCOMPARE(f.panel()->y(), 0);
      QCOMPARE(f.panel()->height(), 29 + 3 * growthTicks);
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(growthTicks, 34);
    QCOMPARE(f.panel()->height(), 131);

    const int slideTicks = f.tickUntilStopped();
    QCOMPARE(slideTicks, 10);
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
    QCOMPARE(window.mode(), Mode::Idle);
    QCOMPARE(f.timer()->interval(), 50);
    verifyWindowFitsThePanel();
    QCOMPARE(f.clientSize(), QSize(550, 161));
    // Every button at its designed place, one pixel lower as the panel ends 131 high.
    for (const DesignedKey& key : kDesignedKeys)
      QCOMPARE(f.key(key.name)->geometry(), key.openPlace);
  }

  void closingSlidesThePanelUpThenShrinksIt() {
    pekano::CalculatorWindow& window = *f.window;
    openKeypad();
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの表示");
    QCOMPARE(window.mode(), Mode::KeypadClosing);
    QCOMPARE(f.timer()->interval(), 20);

    int slideTicks = 0;
    while (f.panel()->y() > 0) {
      f.tick(1);
      ++slideTicks;
    }
    QCOMPARE(slideTicks, 10);
    QCOMPARE(f.panel()->height(), 131);

    int shrinkTicks = 0;
    while (f.timer()->isActive()) {
      f.tick(1);
      ++shrinkTicks;
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(shrinkTicks, 34);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    for (const char* key : kKeyNames) QCOMPARE(f.key(key)->y(), 0);
    QCOMPARE(window.mode(), Mode::Idle);
    QCOMPARE(f.timer()->interval(), 50);
    QCOMPARE(f.clientSize(), QSize(550, 29));
  }

  void toggleHalfWayReversesTheSlide() {
    pekano::CalculatorWindow& window = *f.window;
    f.clickMenu("toggleKeypadAction");
    f.tick(20);
    QCOMPARE(f.panel()->height(), 89);
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの表示");
    QCOMPARE(window.mode(), Mode::KeypadClosing);
    QCOMPARE(f.tickUntilStopped(), 20);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    for (const char* key : kKeyNames) QCOMPARE(f.key(key)->y(), 0);
  }

  void openingEndsUnderTheHistory() {
    recordAnswer("1+2");
    QCOMPARE(f.history()->height(), 33);
    f.clickMenu("toggleKeypadAction");
    // 34 growth ticks, then down to the first top of at least 29 + 33.
    QCOMPARE(f.tickUntilStopped(), 34 + 21);
    QCOMPARE(f.panel()->geometry(), QRect(0, 63, 550, 131));
    verifyWindowFitsThePanel();

    // A new answer in the history moves the open keypad down under the grown box.
    recordAnswer("2+2");
    QCOMPARE(f.history()->height(), 46);
    QCOMPARE(f.panel()->y(), 28 + 46);
    verifyWindowFitsThePanel();

    // Clearing the history moves it up under the line.
    f.clickMenu("clearHistoryAction");
    QCOMPARE(f.panel()->y(), 29);
    verifyWindowFitsThePanel();
  }

  void clearingTheHistoryDuringAnOpeningEndsIt() {
    pekano::CalculatorWindow& window = *f.window;
    recordAnswer("1+2");
    f.clickMenu("toggleKeypadAction");
    f.tick(10);
    QCOMPARE(f.panel()->height(), 59);
    f.clickMenu("clearHistoryAction");
    QVERIFY(f.history()->isHidden());
    QCOMPARE(f.panel()->y(), 29);
    QCOMPARE(f.tickUntilStopped(), 1);
    QCOMPARE(f.panel()->geometry(), QRect(0, 29, 550, 62));
    QCOMPARE(window.mode(), Mode::Idle);
    QCOMPARE(f.timer()->interval(), 50);
  }

  void statusMessageCutsASlideShort() {
    pekano::CalculatorWindow& window = *f.window;
    f.clickMenu("toggleKeypadAction");
    f.tick(10);
    f.answer("1++2");
    QCOMPARE(window.mode(), Mode::Idle);
    f.tick(1);
    QVERIFY(!f.timer()->isActive());
    QCOMPARE(window.windowTitle(), "Pekano  入力した式に間違いがあります。");
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 59));
    QCOMPARE(f.timer()->interval(), 20);
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの非表示");
  }

  // A failed calculation shows its error box and leaves a slide going.
  void failureDuringASlideLetsItFinish() {
    pekano::CalculatorWindow& window = *f.window;
    f.clickMenu("toggleKeypadAction");
    f.tick(10);
    f.edit()->setFocus();
    f.answer("1/0");
    QCOMPARE(f.failures, QStringList{"0 による浮動小数点数除算."});
    QCOMPARE(window.mode(), Mode::KeypadOpening);
    QVERIFY(f.tickUntilStopped() > 0);
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
  }

  // An answer stops a slide where it is: the timer, which has nothing left to step, stops with
  // it, and the keypad stays part-way out until it is toggled again.
  void answerDuringASlideStopsItWhereItIs() {
    pekano::CalculatorWindow& window = *f.window;
    f.clickMenu("toggleKeypadAction");
    f.tick(10);
    f.edit()->setFocus();
    f.answer("1+2");
    QCOMPARE(window.mode(), Mode::AnswerShowing);
    QVERIFY(!f.timer()->isActive());
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 59));
    f.type("+");
    QVERIFY(!f.timer()->isActive());
    QCOMPARE(window.windowTitle(), "Pekano  式を入力してリターンキーを押してください。");
    QCOMPARE(f.panel()->height(), 59);
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.tickUntilStopped(), 10);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
  }

  void hiddenButtonsCannotBeClicked() {
    QList<QSignalSpy*> spies;
    for (const char* key : kKeyNames) spies << new QSignalSpy(f.key(key), &QPushButton::clicked);
    // Collapsed: every click lands on the line instead.
    for (const char* key : kKeyNames) f.click(key);
    for (QSignalSpy* spy : spies) QCOMPARE(spy->count(), 0);
    QCOMPARE(f.line(), "");

    // Part-way out: only the bottom row has cleared the line.
    f.clickMenu("toggleKeypadAction");
    f.tick(12);
    QCOMPARE(f.panel()->height(), 65);
    for (const char* key : kKeyNames) f.click(key);
    const QStringList bottomRow{"key0", "keyPoint", "keyPlus", "keyEquals"};
    for (qsizetype i = 0; i < spies.size(); ++i) {
      QCOMPARE(spies[i]->count(), bottomRow.contains(QLatin1String(kKeyNames[i])) ? 1 : 0);
    }
    qDeleteAll(spies);
  }

  void buttonsStayOutOfTabNavigation() {
    openKeypad();
    for (const char* key : kKeyNames) QCOMPARE(f.key(key)->focusPolicy(), Qt::ClickFocus);
    QTest::keyClick(f.edit(), Qt::Key_Tab);
    QVERIFY(f.edit()->hasFocus());
  }

  void everyInsertingButtonPutsItsCharacterAtTheCaret() {
    openKeypad();
    const std::vector<std::pair<const char*, QChar>> insertingKeys{
        {"key1", u'1'},           {"key2", u'2'},     {"key3", u'3'},      {"key4", u'4'},
        {"key5", u'5'},           {"key6", u'6'},     {"key7", u'7'},      {"key8", u'8'},
        {"key9", u'9'},           {"key0", u'0'},     {"keyPoint", u'.'},  {"keyPlus", u'+'},
        {"keyMinus", u'-'},       {"keyTimes", u'*'}, {"keyDivide", u'/'}, {"keyOpenBracket", u'('},
        {"keyCloseBracket", u')'}};
    QString expected;
    for (const auto& [key, character] : insertingKeys) {
      f.click(key);
      expected += character;
      QCOMPARE(f.line(), expected);
      QVERIFY(f.edit()->hasFocus());
      QCOMPARE(f.edit()->cursorPosition(), expected.size());
    }
    QCOMPARE(expected, "1234567890.+-*/()");
  }

  void insertionGoesInAtTheCaretOrTheSelectionStart_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");  // negative: selected backwards
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("caret between the digits") << "12" << 1 << 0 << "152" << 2;
    QTest::newRow("caret at the start") << "12" << 0 << 0 << "512" << 1;
    QTest::newRow("selection kept") << "1234" << 1 << 2 << "15234" << 2;
    QTest::newRow("backward selection kept") << "1234" << 3 << -2 << "15234" << 2;
  }
  void insertionGoesInAtTheCaretOrTheSelectionStart() {
    QFETCH(QString, line);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, lineAfter);
    QFETCH(int, caretAfter);
    openKeypad();
    f.type(line);
    if (selectionLength == 0) {
      f.edit()->setCursorPosition(selectionStart);
    } else {
      f.edit()->setSelection(selectionStart, selectionLength);
    }
    f.click("key5");
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(f.edit()->cursorPosition(), caretAfter);
    QVERIFY(!f.edit()->hasSelectedText());
    QVERIFY(f.edit()->hasFocus());
  }

  void deleteButtonRemovesTheCharacterBeforeTheCaret_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("in the middle") << 2 << "13" << 1;
    QTest::newRow("at the end") << 3 << "12" << 2;
    QTest::newRow("at the start: nothing, caret to the end") << 0 << "123" << 3;
  }
  void deleteButtonRemovesTheCharacterBeforeTheCaret() {
    QFETCH(int, caret);
    QFETCH(QString, lineAfter);
    QFETCH(int, caretAfter);
    openKeypad();
    f.type("123");
    f.edit()->setCursorPosition(caret);
    f.click("keyDeleteBefore");
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(f.edit()->cursorPosition(), caretAfter);
    QVERIFY(!f.edit()->hasSelectedText());
    QVERIFY(f.edit()->hasFocus());
  }

  void clearButtonRecordsAnAnswerAndEmptiesTheLine() {
    openKeypad();
    f.answer("1+2");
    f.click("keyClear");
    QCOMPARE(f.line(), "");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QVERIFY(f.edit()->hasFocus());
  }

  void insertingButtonOnAnAnswerLineKeepsItsCharacter() {
    openKeypad();
    f.answer("1+2");
    f.click("key4");
    QCOMPARE(f.line(), "1+24");
    QCOMPARE(f.edit()->cursorPosition(), 4);
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    f.click("keyDeleteBefore");
    QCOMPARE(f.line(), "1+2");
  }

  void equalsButtonEvaluates() {
    pekano::CalculatorWindow& window = *f.window;
    openKeypad();
    f.type("1+2");
    f.click("keyEquals");
    QCOMPARE(f.line(), "1+2=3");
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(f.edit()->cursorPosition(), 5);
    QCOMPARE(window.mode(), Mode::AnswerShowing);
  }

  void equalsButtonKeepsTheFocusWhenTheLineFails() {
    pekano::CalculatorWindow& window = *f.window;
    openKeypad();
    f.type("1++2");
    f.click("keyEquals");
    QCOMPARE(f.line(), "1++2");
    QVERIFY(f.key("keyEquals")->hasFocus());
    f.tick(1);
    QCOMPARE(window.windowTitle(), "Pekano  入力した式に間違いがあります。");

    f.edit()->setFocus();
    f.edit()->setText("1/0");
    f.click("keyEquals");
    QCOMPARE(f.failures, QStringList{"0 による浮動小数点数除算."});
    QVERIFY(f.key("keyEquals")->hasFocus());
  }

  // Between a failed check and its tick, an inserting key or "Ｃ" edits the line and withdraws
  // the message, so the tick only stops the timer; "AC" leaves it and the message still comes.
  void buttonBetweenAFailedCheckAndItsTick_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("messageShown");
    QTest::newRow("inserting button") << "key5" << false;
    QTest::newRow("Ｃ") << "keyDeleteBefore" << false;
    QTest::newRow("AC") << "keyClear" << true;
  }
  void buttonBetweenAFailedCheckAndItsTick() {
    QFETCH(QString, key);
    QFETCH(bool, messageShown);
    pekano::CalculatorWindow& window = *f.window;
    openKeypad();
    f.answer("1++2");
    f.click(qPrintable(key));
    // Once the message is withdrawn, the timer has nothing left to do.
    QCOMPARE(f.timer()->isActive(), messageShown);
    f.tick(1);
    QVERIFY(!f.timer()->isActive());
    QCOMPARE(window.windowTitle(), messageShown ? QString("Pekano  入力した式に間違いがあります。")
                                                : pekano::testing::kStartCaption);
  }
};

QTEST_MAIN(KeypadTest)
#include "keypad_test.moc"
