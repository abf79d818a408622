// The keypad's slide, step by step on the test's clock, and its buttons, clicked with the mouse
// through the window so that only buttons out from under the expression line can be hit.
#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/ui/window_fixture.h"

using pekano::KeypadKey;
using pekano::kKeypadKeys;
using pekano::testing::designedThreshold;
using pekano::testing::kKeyCount;
using pekano::texts::kEndsWithOperatorCaption;
using pekano::texts::kPromptCaption;
using pekano::texts::kStartCaption;
using pekano::texts::kWrongOrderCaption;

namespace {

// The open keypad ends 131 high: each row one pixel lower than the designed 130 would put it.
constexpr int kOpenHeight = 131;

// Where a key stands in the open keypad.
QRect openPlace(const KeypadKey& key) {
  return {key.left, kOpenHeight - designedThreshold(key), key.width, 25};
}

// Which of the keys have been painted, counted by watching their paint events: a key that
// paints under the line leaves the window's picture as it was, so only its paints tell.
class KeyPaints : public QObject {
 public:
  explicit KeyPaints(const pekano::testing::WindowFixture& f) {
    for (QPushButton* key : f.keys) key->installEventFilter(this);
  }
  QSet<QObject*> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched);
    return false;
  }
};

}  // namespace

class KeypadTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  // Every row stands where the panel's height puts it: out above the bottom edge once the height
  // meets its threshold, else at the panel's top.
  void verifyRowsFollowThePanel() const {
    const int height = f.panel()->height();
    for (std::size_t index = 0; index < kKeyCount; ++index) {
      const int threshold = designedThreshold(kKeypadKeys[index]);
      QCOMPARE(f.key(index)->y(), height >= threshold ? height - threshold : 0);
    }
  }

  // Every button at its designed place, one pixel lower as the panel ends 131 high.
  void verifyKeysInTheirOpenPlaces() const {
    for (std::size_t index = 0; index < kKeyCount; ++index)
      QCOMPARE(f.key(index)->geometry(), openPlace(kKeypadKeys[index]));
  }

  void verifyKeysAtThePanelsTop() const {
    for (std::size_t index = 0; index < kKeyCount; ++index) QCOMPARE(f.key(index)->y(), 0);
  }

  void verifyWindowFitsThePanel() const {
    const QWidget& panel = *f.panel();
    const int memoBottom = f.history()->isHidden() ? 0 : f.history()->geometry().bottom() + 1;
    QCOMPARE(f.clientSize(), QSize(550, std::max({29, panel.y() + panel.height(), memoBottom})));
  }

  void openKeypad() const {
    f.clickMenu("toggleKeypadAction");
    QVERIFY(f.ticksUntilStill() > 0);
  }

  // A slide moves the panel 3 pixels every 20 ms: nothing moves before the step is due.
  void verifyNextStepIn20Ms() const {
    const QRect before = f.panel()->geometry();
    f.wait(19);
    QCOMPARE(f.panel()->geometry(), before);
    f.wait(1);
  }

  // The slide is over: however long the user waits, the keypad stays where it is.
  void verifyKeypadStaysPut() const {
    const QRect panel = f.panel()->geometry();
    f.wait(5000);
    QCOMPARE(f.panel()->geometry(), panel);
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
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの非表示");

    int growthTicks = 0;
    while (f.panel()->height() <= 130) {
      verifyNextStepIn20Ms();
      ++growthTicks;
      QCOMPARE(f.panel()->y(), 0);
      QCOMPARE(f.panel()->height(), 29 + 3 * growthTicks);
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(growthTicks, 34);
    QCOMPARE(f.panel()->height(), 131);

    for (int top = 3; top <= 30; top += 3) {
      verifyNextStepIn20Ms();
      QCOMPARE(f.panel()->geometry(), QRect(0, top, 550, 131));
    }
    verifyKeypadStaysPut();
    verifyWindowFitsThePanel();
    QCOMPARE(f.clientSize(), QSize(550, 161));
    verifyKeysInTheirOpenPlaces();
  }

  void closingSlidesThePanelUpThenShrinksIt() {
    openKeypad();
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの表示");

    int slideTicks = 0;
    while (f.panel()->y() > 0) {
      verifyNextStepIn20Ms();
      ++slideTicks;
    }
    QCOMPARE(slideTicks, 10);
    QCOMPARE(f.panel()->height(), 131);

    int shrinkTicks = 0;
    while (f.panel()->height() > 29) {
      verifyNextStepIn20Ms();
      ++shrinkTicks;
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(shrinkTicks, 34);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    verifyKeypadStaysPut();
    verifyKeysAtThePanelsTop();
    QCOMPARE(f.clientSize(), QSize(550, 29));
  }

  // Shut, the keypad lies behind the line: typing and repainting the window paint none of its
  // keys. Open, every key is painted; shut again, none.
  void keysBehindTheShutKeypadAreNotPainted() {
    KeyPaints paints(f);
    const auto typeAndRepaint = [this] {
      f.type("12+3");
      QCoreApplication::processEvents();
      f.window->repaint();
    };
    typeAndRepaint();
    QCOMPARE(paints.painted.size(), 0);

    openKeypad();
    typeAndRepaint();
    QCOMPARE(paints.painted.size(), 20);

    f.clickMenu("toggleKeypadAction");
    QVERIFY(f.ticksUntilStill() > 0);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    paints.painted.clear();
    typeAndRepaint();
    QCOMPARE(paints.painted.size(), 0);
  }

  void toggleHalfWayReversesTheSlide() {
    f.clickMenu("toggleKeypadAction");
    f.wait(20 * 20);
    QCOMPARE(f.panel()->height(), 89);
    f.clickMenu("toggleKeypadAction");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの表示");
    QCOMPARE(f.ticksUntilStill(), 20);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    verifyKeysAtThePanelsTop();
  }

  // Toggled back before the slide's next step, the keypad is where it is going already: the
  // slide ends there, however often it happens.
  void toggleBackBeforeAStepLeavesTheKeypadWhereItIs() {
    for (int i = 0; i < 12; ++i) {
      f.clickMenu("toggleKeypadAction");
      f.clickMenu("toggleKeypadAction");
      f.ticksUntilStill();
      QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    }
    openKeypad();
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
    for (int i = 0; i < 12; ++i) {
      f.clickMenu("toggleKeypadAction");
      f.clickMenu("toggleKeypadAction");
      f.ticksUntilStill();
      QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
    }
    verifyKeysInTheirOpenPlaces();
  }

  // Clearing the history before the opening's first step moves the panel down under the line;
  // shut again, it goes back up behind the line, keys and all.
  void shutAfterAnEarlyHistoryClearGoesBehindTheLine() {
    recordAnswer("1+2");
    f.clickMenu("toggleKeypadAction");
    f.clickMenu("clearHistoryAction");
    QCOMPARE(f.panel()->geometry(), QRect(0, 29, 550, 29));
    f.clickMenu("toggleKeypadAction");
    f.ticksUntilStill();
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    verifyWindowFitsThePanel();
  }

  void openingEndsUnderTheHistory() {
    recordAnswer("1+2");
    QCOMPARE(f.history()->height(), 33);
    f.clickMenu("toggleKeypadAction");
    // 34 growth ticks, then down to the first top of at least 29 + 33.
    QCOMPARE(f.ticksUntilStill(), 34 + 21);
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
    recordAnswer("1+2");
    f.clickMenu("toggleKeypadAction");
    f.wait(10 * 20);
    QCOMPARE(f.panel()->height(), 59);
    f.clickMenu("clearHistoryAction");
    QVERIFY(f.history()->isHidden());
    QCOMPARE(f.panel()->y(), 29);
    QCOMPARE(f.ticksUntilStill(), 1);
    QCOMPARE(f.panel()->geometry(), QRect(0, 29, 550, 62));
    verifyKeypadStaysPut();
  }

  // A status message comes 50 ms after Return, and the slide goes on meanwhile to its end.
  void statusMessageDuringASlideLetsItFinish() {
    f.clickMenu("toggleKeypadAction");
    f.wait(10 * 20);
    f.answer("1++2");
    f.wait(20);
    QCOMPARE(f.panel()->height(), 62);
    QCOMPARE(f.window->windowTitle(), kStartCaption);
    f.wait(30);
    QCOMPARE(f.window->windowTitle(), kWrongOrderCaption);
    QCOMPARE(f.ticksUntilStill(), 34 + 10 - 12);
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
  }

  // A toggle within 50 ms of a failed check leaves the message to come all the same.
  void toggleWhileAStatusMessageIsDueKeepsIt() {
    f.answer("5*");
    f.clickMenu("toggleKeypadAction");
    f.wait(50);
    QCOMPARE(f.window->windowTitle(), kEndsWithOperatorCaption);
    QCOMPARE(f.panel()->height(), 29 + 2 * 3);
  }

  // A failed calculation shows its error box and leaves a slide going.
  void failureDuringASlideLetsItFinish() {
    f.clickMenu("toggleKeypadAction");
    f.wait(10 * 20);
    f.edit()->setFocus();
    f.answer("1/0");
    QCOMPARE(f.failures, QStringList{"0 による浮動小数点数除算."});
    QVERIFY(f.ticksUntilStill() > 0);
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
  }

  // Return soon after the keypad is toggled open: the answer is given and the slide runs on to
  // its end, every row out, and the keypad moves under the history when the answer goes there.
  void returnDuringASlideLetsItFinish() {
    f.type("2+3");
    f.clickMenu("toggleKeypadAction");
    f.wait(250);
    f.pressReturn();
    QCOMPARE(f.line(), "2+3=5");
    QCOMPARE(f.command("toggleKeypadAction")->text(), "キーボードの非表示");
    QCOMPARE(f.ticksUntilStill(), 34 + 10 - 12);
    QCOMPARE(f.panel()->geometry(), QRect(0, 30, 550, 131));
    verifyKeysInTheirOpenPlaces();

    f.type("+1");
    QCOMPARE(f.line(), "2+3+1");
    QCOMPARE(f.historyLines(), QStringList{"2+3=5"});
    const QRect history = f.history()->geometry();
    QCOMPARE(f.panel()->y(), history.bottom() + 1);
    verifyWindowFitsThePanel();
  }

  // Toggling the keypad while an answer shows keeps the answer for the history, and the next
  // keys follow it as after any answer, whether the slide has ended or not.
  void toggleWhileAnAnswerShowsKeepsIt_data() {
    QTest::addColumn<int>("togglesBefore");  // how often the keypad was toggled before the answer
    QTest::addColumn<int>("waitAfter");      // milliseconds from the toggle to the next keys
    QTest::newRow("opened") << 0 << 1000;
    QTest::newRow("closed") << 1 << 1000;
    QTest::newRow("typing during the slide") << 0 << 100;
  }
  void toggleWhileAnAnswerShowsKeepsIt() {
    QFETCH(int, togglesBefore);
    QFETCH(int, waitAfter);
    for (int i = 0; i < togglesBefore; ++i) {
      f.clickMenu("toggleKeypadAction");
      f.ticksUntilStill();
    }
    f.answer("2+2");
    f.type("*3");
    f.pressReturn();
    QCOMPARE(f.line(), "2+2*3=8");
    f.clickMenu("toggleKeypadAction");
    f.wait(waitAfter);
    f.type("+1");
    QCOMPARE(f.line(), "2+2*3+1");
    QCOMPARE(f.historyLines(), QStringList({"2+2=4", "2+2*3=8"}));
    f.pressReturn();
    QCOMPARE(f.line(), "2+2*3+1=9");
  }

  void hiddenButtonsCannotBeClicked() {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (std::size_t index = 0; index < kKeyCount; ++index)
      spies.push_back(std::make_unique<QSignalSpy>(f.key(index), &QPushButton::clicked));
    // Collapsed: every click lands on the line instead.
    for (std::size_t index = 0; index < kKeyCount; ++index) f.click(index);
    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    QCOMPARE(f.line(), "");

    // Part-way out: only the bottom row has cleared the line.
    f.clickMenu("toggleKeypadAction");
    f.wait(12 * 20);
    QCOMPARE(f.panel()->height(), 65);
    for (std::size_t index = 0; index < kKeyCount; ++index) f.click(index);
    for (std::size_t index = 0; index < kKeyCount; ++index) {
      const bool bottomRow = kKeypadKeys[index].row == pekano::KeyRow::Bottom;
      QCOMPARE(spies[index]->count(), bottomRow ? 1 : 0);
    }
  }

  void buttonsStayOutOfTabNavigation() {
    openKeypad();
    for (std::size_t index = 0; index < kKeyCount; ++index)
      QCOMPARE(f.key(index)->focusPolicy(), Qt::ClickFocus);
    QTest::keyClick(f.edit(), Qt::Key_Tab);
    QVERIFY(f.edit()->hasFocus());
  }

  void everyInsertingButtonPutsItsCharacterAtTheCaret() {
    openKeypad();
    QString expected;
    for (std::size_t index = 0; index < kKeyCount; ++index) {
      if (kKeypadKeys[index].action != pekano::KeyAction::Insert) continue;
      f.click(index);
      expected += QChar(kKeypadKeys[index].inserted);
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

  // The open keypad is mid grey where no key stands, left of the keys.
  void openKeypadIsGrey() {
    openKeypad();
    const QImage picture = f.panel()->grab().toImage();
    QCOMPARE(picture.pixelColor(120, 60), QColor(160, 160, 160));
  }

  // The panel's shade follows the desktop's colour scheme, light, dark or high-contrast: the
  // window's colour a third of the way to its text's, set off from the window and never as far as
  // the text; under the light scheme it is the designed grey. With PEKANO_SCREENSHOTS naming a
  // folder, the window with its keypad open is saved there under each scheme, to be looked at.
  void openKeypadFollowsTheScheme_data() {
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<QColor>("panel");
    const auto scheme = [](QColor window, QColor text, QColor base) {
      QPalette colours(text, window, window.lighter(150), window.darker(150), window.darker(130),
                       text, text, base, window);
      colours.setColor(QPalette::ButtonText, text);
      return colours;
    };
    QTest::newRow("light") << QApplication::palette() << QColor(160, 160, 160);
    QTest::newRow("dark") << scheme(QColor(53, 53, 53), Qt::white, QColor(42, 42, 42))
                          << QColor(119, 119, 119);
    QTest::newRow("high contrast, light")
        << scheme(Qt::white, Qt::black, Qt::white) << QColor(171, 171, 171);
    QTest::newRow("high contrast, dark")
        << scheme(Qt::black, Qt::white, Qt::black) << QColor(84, 84, 84);
  }
  void openKeypadFollowsTheScheme() {
    QFETCH(QPalette, scheme);
    QFETCH(QColor, panel);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(scheme);
    openKeypad();
    const QImage picture = f.panel()->grab().toImage();
    QApplication::setPalette(before);
    const qreal scale = picture.devicePixelRatio();
    const QColor shown = picture.pixelColor(QPoint(120, 60) * scale);
    QCOMPARE(shown, panel);
    const int window = scheme.color(QPalette::Window).lightness();
    const int text = scheme.color(QPalette::WindowText).lightness();
    QVERIFY(std::abs(shown.lightness() - window) >= 60);
    QVERIFY(std::abs(shown.lightness() - text) >= 80);

    const QString folder = qEnvironmentVariable("PEKANO_SCREENSHOTS");
    if (!folder.isEmpty()) {
      QApplication::setPalette(scheme);
      const QString tag = QString::fromLatin1(QTest::currentDataTag()).remove(u',');
      const QString name = QStringLiteral("%1/keypad-%2-%3x.png")
                               .arg(folder, QString(tag).replace(u' ', u'-'))
                               .arg(scale);
      QVERIFY(f.window->grab().save(name));
      QApplication::setPalette(before);
    }
  }

  // On an answer line the key's edit ends where the deleted character stood: before the
  // expression's first character the line is cut at the "=" with the caret at its start.
  void deleteButtonOnAnAnswerLine_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("first character") << 1 << "+2" << 0;
    QTest::newRow("in the expression") << 3 << "1+" << 2;
    QTest::newRow("the result") << 5 << "1+2" << 3;
  }
  void deleteButtonOnAnAnswerLine() {
    QFETCH(int, caret);
    QFETCH(QString, lineAfter);
    QFETCH(int, caretAfter);
    openKeypad();
    f.answer("1+2");
    QCOMPARE(f.line(), "1+2=3");
    f.edit()->setCursorPosition(caret);
    f.click("keyDeleteBefore");
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(f.edit()->cursorPosition(), caretAfter);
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
    openKeypad();
    f.type("1+2");
    f.click("keyEquals");
    QCOMPARE(f.line(), "1+2=3");
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(f.edit()->cursorPosition(), 5);
    f.type("*2");
    QCOMPARE(f.line(), "1+2*2");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  // Whatever comes of the keypad's ＝, the next keys go into the line, at the caret as it was.
  void keysAfterTheEqualsKeyGoIntoTheLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("failures");
    QTest::newRow("error box") << "1/0" << 3 << "1/0+5" << kPromptCaption
                               << QStringList{"0 による浮動小数点数除算."};
    QTest::newRow("wrong order") << "1++2" << 4 << "1++2+5" << kWrongOrderCaption << QStringList{};
    QTest::newRow("operator at the end, caret inside")
        << "2*" << 1 << "2+5*" << kEndsWithOperatorCaption << QStringList{};
    QTest::newRow("empty line") << "" << 0 << "+5" << kStartCaption << QStringList{};
  }
  void keysAfterTheEqualsKeyGoIntoTheLine() {
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, lineAfter);
    QFETCH(QString, caption);
    QFETCH(QStringList, failures);
    openKeypad();
    f.type(typed);
    f.edit()->setCursorPosition(caret);
    f.click("keyEquals");
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(!f.edit()->hasSelectedText());
    QCOMPARE(f.edit()->cursorPosition(), caret);
    f.type("+5");
    QCOMPARE(f.line(), lineAfter);
    f.wait(50);
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.failures, failures);
  }

  // An error box after ＝ leaves the cleaned-up expression in the line: where cleaning up changed
  // the text, the next keys go in at its end.
  void keysAfterTheEqualsKeyAndACleanedUpFailureGoToTheEnd() {
    openKeypad();
    f.type("1 /0");
    f.edit()->setCursorPosition(1);
    f.click("keyEquals");
    QCOMPARE(f.failures, QStringList{"0 による浮動小数点数除算."});
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(f.line(), "1/0");
    QCOMPARE(f.edit()->cursorPosition(), 3);
    f.type("+5");
    QCOMPARE(f.line(), "1/0+5");
  }

  // Between a failed check and its message, an inserting key or "Ｃ" edits the line and
  // withdraws the message; "AC" leaves it and the message still comes.
  void buttonBetweenAFailedCheckAndItsMessage_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("messageShown");
    QTest::newRow("inserting button") << "key5" << false;
    QTest::newRow("Ｃ") << "keyDeleteBefore" << false;
    QTest::newRow("AC") << "keyClear" << true;
  }
  void buttonBetweenAFailedCheckAndItsMessage() {
    QFETCH(QString, key);
    QFETCH(bool, messageShown);
    pekano::CalculatorWindow& window = *f.window;
    openKeypad();
    f.answer("1++2");
    f.click(qPrintable(key));
    f.wait(1000);
    QCOMPARE(window.windowTitle(), messageShown ? kWrongOrderCaption : kStartCaption);
  }
};

QTEST_MAIN(KeypadTest)
#include "keypad_test.moc"
