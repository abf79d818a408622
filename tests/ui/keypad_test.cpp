// The keypad's slide, driven tick by tick, and its buttons, clicked with the mouse through the
// window so that only buttons out from under the expression line can be hit.
#include "ui/keypad.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>

#include "tests/ui/form_fixture.h"

using pekano::KeyAction;
using pekano::kKeypadButtons;
using pekano::kKeypadRows;
using pekano::TForm1;

class KeypadTest : public QObject {
  Q_OBJECT

  pekano::testing::FormFixture f;

  // Every row stands where the panel's height puts it: out above the bottom edge once the height
  // meets its threshold, else at the panel's top.
  void verifyRowsFollowThePanel() const {
    const int height = f.form->Panel1->height();
    for (const auto& row : kKeypadRows) {
      const int top = height >= row.threshold ? height - row.threshold : 0;
      for (const int number : row.buttons) QCOMPARE(f.form->Button(number)->y(), top);
    }
  }

  void verifyWindowFitsThePanel() const {
    const QFrame& panel = *f.form->Panel1;
    const int memoBottom = f.form->Memo1->isHidden() ? 0 : f.form->Memo1->geometry().bottom() + 1;
    QCOMPARE(f.clientSize(), QSize(550, std::max({29, panel.y() + panel.height(), memoBottom})));
  }

  void openKeypad() const {
    f.clickMenu(f.form->N5);
    QVERIFY(f.tickUntilStopped() > 0);
  }

  void click(int number) const { QTest::mouseClick(f.form->Button(number), Qt::LeftButton); }

  // Puts an answer line into the history box.
  void recordAnswer(const QString& expression) const {
    f.answer(expression);
    f.clickMenu(f.form->N2);
  }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.form.reset(); }

  void openingGrowsThePanelThenSlidesItDown() {
    TForm1& form = *f.form;
    f.clickMenu(form.N5);
    QCOMPARE(form.N5->text(), "キーボードの非表示");
    QCOMPARE(form.modeValue(), 2);
    QCOMPARE(form.Timer1->interval(), 20);
    QVERIFY(form.Timer1->isActive());

    int growthTicks = 0;
    while (form.Panel1->height() <= 130) {
      form.Timer1Timer();
      ++growthTicks;
      QCOMPARE(form.Panel1->y(), 0);
      QCOMPARE(form.Panel1->height(), 29 + 3 * growthTicks);
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(growthTicks, 34);
    QCOMPARE(form.Panel1->height(), 131);

    const int slideTicks = f.tickUntilStopped();
    QCOMPARE(slideTicks, 10);
    QCOMPARE(form.Panel1->geometry(), QRect(0, 30, 550, 131));
    QCOMPARE(form.modeValue(), 0);
    QCOMPARE(form.Timer1->interval(), 50);
    verifyWindowFitsThePanel();
    QCOMPARE(f.clientSize(), QSize(550, 161));
    // Every button at its designed place, one pixel lower as the panel ends 131 high.
    for (const auto& key : kKeypadButtons) {
      QCOMPARE(form.Button(key.number)->geometry(),
               QRect(key.left, key.top + 1, key.width, pekano::kButtonHeight));
    }
  }

  void closingSlidesThePanelUpThenShrinksIt() {
    TForm1& form = *f.form;
    openKeypad();
    f.clickMenu(form.N5);
    QCOMPARE(form.N5->text(), "キーボードの表示");
    QCOMPARE(form.modeValue(), 3);
    QCOMPARE(form.Timer1->interval(), 20);

    int slideTicks = 0;
    while (form.Panel1->y() > 0) {
      form.Timer1Timer();
      ++slideTicks;
    }
    QCOMPARE(slideTicks, 10);
    QCOMPARE(form.Panel1->height(), 131);

    int shrinkTicks = 0;
    while (form.Timer1->isActive()) {
      form.Timer1Timer();
      ++shrinkTicks;
      verifyRowsFollowThePanel();
      verifyWindowFitsThePanel();
    }
    QCOMPARE(shrinkTicks, 34);
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 550, 29));
    for (int number = 1; number <= 20; ++number) QCOMPARE(form.Button(number)->y(), 0);
    QCOMPARE(form.modeValue(), 0);
    QCOMPARE(form.Timer1->interval(), 50);
    QCOMPARE(f.clientSize(), QSize(550, 29));
  }

  void toggleHalfWayReversesTheSlide() {
    TForm1& form = *f.form;
    f.clickMenu(form.N5);
    f.tick(20);
    QCOMPARE(form.Panel1->height(), 89);
    f.clickMenu(form.N5);
    QCOMPARE(form.N5->text(), "キーボードの表示");
    QCOMPARE(form.modeValue(), 3);
    QCOMPARE(f.tickUntilStopped(), 20);
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 550, 29));
    for (int number = 1; number <= 20; ++number) QCOMPARE(form.Button(number)->y(), 0);
  }

  void openingEndsUnderTheHistory() {
    TForm1& form = *f.form;
    recordAnswer("1+2");
    QCOMPARE(form.Memo1->height(), 33);
    f.clickMenu(form.N5);
    // 34 growth ticks, then down to the first top of at least 29 + 33.
    QCOMPARE(f.tickUntilStopped(), 34 + 21);
    QCOMPARE(form.Panel1->geometry(), QRect(0, 63, 550, 131));
    verifyWindowFitsThePanel();

    // A new answer in the history moves the open keypad down under the grown box.
    recordAnswer("2+2");
    QCOMPARE(form.Memo1->height(), 46);
    QCOMPARE(form.Panel1->y(), 28 + 46);
    verifyWindowFitsThePanel();

    // Clearing the history moves it up under the line.
    f.clickMenu(form.N4);
    QCOMPARE(form.Panel1->y(), 29);
    verifyWindowFitsThePanel();
  }

  void clearingTheHistoryDuringAnOpeningEndsIt() {
    TForm1& form = *f.form;
    recordAnswer("1+2");
    f.clickMenu(form.N5);
    f.tick(10);
    QCOMPARE(form.Panel1->height(), 59);
    f.clickMenu(form.N4);
    QVERIFY(form.Memo1->isHidden());
    QCOMPARE(form.Panel1->y(), 29);
    QCOMPARE(f.tickUntilStopped(), 1);
    QCOMPARE(form.Panel1->geometry(), QRect(0, 29, 550, 62));
    QCOMPARE(form.modeValue(), 0);
    QCOMPARE(form.Timer1->interval(), 50);
  }

  void statusMessageCutsASlideShort() {
    TForm1& form = *f.form;
    f.clickMenu(form.N5);
    f.tick(10);
    f.answer("1++2");
    QCOMPARE(form.modeValue(), 0);
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.windowTitle(), "Pekano  入力した式に間違いがあります。");
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 550, 59));
    QCOMPARE(form.Timer1->interval(), 20);
    QCOMPARE(form.N5->text(), "キーボードの非表示");
  }

  void answerDuringASlideHoldsTheKeypadUntilItIsRecorded() {
    TForm1& form = *f.form;
    f.clickMenu(form.N5);
    f.tick(10);
    f.form->Edit1->setFocus();
    f.answer("1+2");
    QCOMPARE(form.modeValue(), 1);
    f.tick(5);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 550, 59));
    f.type("+");  // records the answer: mode 0, and the next tick stops the timer
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.windowTitle(), "Pekano  式を入力してリターンキーを押してください。");
    QCOMPARE(form.Panel1->height(), 59);
  }

  void hiddenButtonsCannotBeClicked() {
    TForm1& form = *f.form;
    QList<QSignalSpy*> spies;
    for (int number = 1; number <= 20; ++number) {
      spies << new QSignalSpy(form.Button(number), &QPushButton::clicked);
    }
    // Collapsed: every click lands on the line instead.
    for (int number = 1; number <= 20; ++number) click(number);
    for (QSignalSpy* spy : spies) QCOMPARE(spy->count(), 0);
    QCOMPARE(f.line(), "");

    // Part-way out: only the bottom row has cleared the line.
    f.clickMenu(form.N5);
    f.tick(12);
    QCOMPARE(form.Panel1->height(), 65);
    for (int number = 1; number <= 20; ++number) click(number);
    for (int number = 1; number <= 20; ++number) {
      const bool inRowA = std::ranges::count(kKeypadRows[0].buttons, number) > 0;
      QCOMPARE(spies[number - 1]->count(), inRowA ? 1 : 0);
    }
    qDeleteAll(spies);
  }

  void buttonsStayOutOfTabNavigation() {
    openKeypad();
    for (int number = 1; number <= 20; ++number) {
      QCOMPARE(f.form->Button(number)->focusPolicy(), Qt::ClickFocus);
    }
    QTest::keyClick(f.form->Edit1, Qt::Key_Tab);
    QVERIFY(f.form->Edit1->hasFocus());
  }

  void everyInsertingButtonPutsItsCharacterAtTheCaret() {
    openKeypad();
    QString expected;
    for (const auto& key : kKeypadButtons) {
      if (key.action != KeyAction::Insert) continue;
      click(key.number);
      expected += QChar(key.inserted);
      QCOMPARE(f.line(), expected);
      QVERIFY(f.form->Edit1->hasFocus());
      QCOMPARE(f.form->Edit1->cursorPosition(), expected.size());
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
    TForm1& form = *f.form;
    openKeypad();
    f.type(line);
    if (selectionLength == 0) {
      form.Edit1->setCursorPosition(selectionStart);
    } else {
      form.Edit1->setSelection(selectionStart, selectionLength);
    }
    click(5);
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(form.Edit1->cursorPosition(), caretAfter);
    QVERIFY(!form.Edit1->hasSelectedText());
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(QString::fromStdU16String(form.fields.str), lineAfter);
    QCOMPARE(form.fields.num, caretAfter - 1);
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
    f.form->Edit1->setCursorPosition(caret);
    click(17);
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(f.form->Edit1->cursorPosition(), caretAfter);
    QVERIFY(!f.form->Edit1->hasSelectedText());
    QVERIFY(f.form->Edit1->hasFocus());
  }

  void clearButtonRecordsAnAnswerAndEmptiesTheLine() {
    TForm1& form = *f.form;
    openKeypad();
    f.answer("1+2");
    const pekano::Text strBefore = form.fields.str;
    click(20);
    QCOMPARE(f.line(), "");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(form.fields.str, strBefore);
  }

  void insertingButtonOnAnAnswerLineKeepsItsCharacter() {
    TForm1& form = *f.form;
    openKeypad();
    f.answer("1+2");
    click(4);
    QCOMPARE(f.line(), "1+24");
    QCOMPARE(form.Edit1->cursorPosition(), 4);
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    click(17);
    QCOMPARE(f.line(), "1+2");
  }

  void equalsButtonEvaluates() {
    TForm1& form = *f.form;
    openKeypad();
    f.type("1+2");
    click(16);
    QCOMPARE(f.line(), "1+2=3");
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(form.Edit1->cursorPosition(), 5);
    QCOMPARE(form.modeValue(), 1);
  }

  void equalsButtonKeepsTheFocusWhenTheLineFails() {
    TForm1& form = *f.form;
    openKeypad();
    f.type("1++2");
    click(16);
    QCOMPARE(f.line(), "1++2");
    QVERIFY(form.Button(16)->hasFocus());
    form.Timer1Timer();
    QCOMPARE(form.windowTitle(), "Pekano  入力した式に間違いがあります。");

    form.Edit1->setFocus();
    form.Edit1->setText("1/0");
    click(16);
    QCOMPARE(f.failures, QStringList{"0 による浮動小数点数除算."});
    QVERIFY(form.Button(16)->hasFocus());
  }

  // Between a failed check and its tick, an inserting button or "Ｃ" replaces the status code in
  // str, so the tick only stops the timer; "AC" leaves str alone and the message still comes.
  void buttonBetweenAFailedCheckAndItsTick_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("messageShown");
    QTest::newRow("inserting button") << 5 << false;
    QTest::newRow("Ｃ") << 17 << false;
    QTest::newRow("AC") << 20 << true;
  }
  void buttonBetweenAFailedCheckAndItsTick() {
    QFETCH(int, button);
    QFETCH(bool, messageShown);
    TForm1& form = *f.form;
    openKeypad();
    f.answer("1++2");
    click(button);
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.windowTitle(), messageShown ? QString("Pekano  入力した式に間違いがあります。")
                                              : pekano::kStartCaption);
  }
};

QTEST_MAIN(KeypadTest)
#include "keypad_test.moc"
