// The window at start-up, the Return key, status messages, failures and the expression line's
// focus behaviour, all driven through real Qt events.
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "tests/ui/form_fixture.h"

using pekano::TForm1;

class MainWindowTest : public QObject {
  Q_OBJECT

  pekano::testing::FormFixture f;

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.form.reset(); }

  void startsWithTheLineAloneOnTop() {
    TForm1& form = *f.form;
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Pekano \u3000式を入力してリターンキーを押してください。"));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The keypad lies collapsed behind the line, every button at the panel's top.
    QCOMPARE(form.Edit1->geometry(), QRect(0, 0, 550, 29));
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 550, 29));
    for (int number = 1; number <= 20; ++number) QCOMPARE(form.Button(number)->y(), 0);
    QVERIFY(form.Memo1->isHidden());
    // The window fits the line and the menu bar.
    QCOMPARE(f.clientSize(), QSize(550, 29));
    QCOMPARE(form.size(), QSize(550, 29 + form.MainMenu1->height()));
    QCOMPARE(form.Edit1->maxLength(), 32767);
    QVERIFY(!form.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(form.Edit1->hasFocus());
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 50);
    QCOMPARE(form.modeValue(), 0);
    QVERIFY(form.fields.mstr.empty() && form.fields.str.empty() && form.fields.num == 0);
  }

  void menuBarHoldsTheSixCommandsInOrder() {
    TForm1& form = *f.form;
    const QList<QAction*> expected{form.N1, form.N2, form.N6, form.N3, form.N4, form.N5};
    QCOMPARE(form.MainMenu1->actions(), expected);
    QStringList captions;
    for (const QAction* action : expected) captions << action->text();
    QCOMPARE(captions, QStringList({"閉じる", "式の消去", "式の貼り付け", "答えのコピー",
                                    "履歴の消去", "キーボードの表示"}));
  }

  void returnRewritesTheLineAsTheAnswerLine() {
    TForm1& form = *f.form;
    f.answer("2(3+4)");
    QCOMPARE(f.line(), "2*(3+4)=14");
    QCOMPARE(form.windowTitle(), "Pekano  式を入力してリターンキーを押してください。");
    QCOMPARE(QString::fromStdU16String(form.fields.mstr), "2*(3+4)=14");
    QCOMPARE(form.modeValue(), 1);
    QCOMPARE(form.Edit1->cursorPosition(), 10);
    QVERIFY(form.Edit1->hasFocus());
    // Rewriting the line records nothing: no answer was showing before.
    QVERIFY(form.Memo1->isHidden());
    QVERIFY(f.failures.isEmpty());
  }

  void caretGoesToTheEndOfALongAnswerLine() {
    f.answer(QString("1+").repeated(30) + "1");
    QCOMPARE(f.line(), QString("1+").repeated(30) + "1=31");
    QCOMPARE(f.form->Edit1->cursorPosition(), 64);
  }

  void answerLineOfAFullLineKeepsItsResult() {
    TForm1& form = *f.form;
    const QString expression = QString("1+").repeated(16383) + "1";  // 32,767 characters
    form.Edit1->insert(expression + "+1");                           // pasting stops at the limit
    QCOMPARE(f.line(), expression);
    f.pressReturn();
    QCOMPARE(f.line(), expression + "=16384");
    // The next edit brings the line back to the expression and the limit back to normal.
    QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    QCOMPARE(f.line(), expression);
    QCOMPARE(form.Edit1->maxLength(), 32767);
  }

  void returnAndEnterEvaluateWithAnyModifier_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Return") << int(Qt::Key_Return)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Ctrl+keypad Enter")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ControlModifier);
  }
  void returnAndEnterEvaluateWithAnyModifier() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    f.type("1+2");
    QTest::keyClick(f.form->Edit1, Qt::Key(key), modifiers);
    QCOMPARE(f.line(), "1+2=3");
  }

  void returnOnAnEmptyLineDoesNothing() {
    TForm1& form = *f.form;
    f.pressReturn();
    QCOMPARE(f.line(), "");
    QCOMPARE(form.windowTitle(), pekano::kStartCaption);
    QCOMPARE(form.modeValue(), 0);
    QVERIFY(!form.Timer1->isActive());
  }

  void anEqualsSignIsTypedNotEvaluated() {
    f.type("1=2");
    QCOMPARE(f.line(), "1=2");
    QCOMPARE(f.form->modeValue(), 0);
  }

  void failedCheckShowsItsMessageOnTheNextTick_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("two operators") << "1++2"
                                   << "e1"
                                   << "Pekano  入力した式に間違いがあります。";
    QTest::newRow("operator at the end") << "5*"
                                         << "e4"
                                         << "Pekano  式の最後に記号があります。";
  }
  void failedCheckShowsItsMessageOnTheNextTick() {
    QFETCH(QString, expression);
    QFETCH(QString, code);
    QFETCH(QString, message);
    TForm1& form = *f.form;
    f.answer(expression);
    QCOMPARE(f.line(), expression);
    QCOMPARE(QString::fromStdU16String(form.fields.str), code);
    QCOMPARE(form.modeValue(), 0);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.windowTitle(), pekano::kStartCaption);  // not before the tick

    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 50);
    QCOMPARE(form.windowTitle(), message);

    // The next expression that passes the checks puts the prompt back.
    form.Edit1->selectAll();
    f.answer("1+2");
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(form.windowTitle(), "Pekano  式を入力してリターンキーを押してください。");
  }

  void failureIsReportedAndLeavesTheNormalisedLine_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("division by zero") << "1/0"
                                      << "1/0"
                                      << "0 による浮動小数点数除算.";
    QTest::newRow("zero by zero") << "0/0"
                                  << "0/0"
                                  << "不正な浮動小数点数演算命令.";
    QTest::newRow("overflow") << "1e308*10"
                              << "1e308*10"
                              << "浮動小数点数のオーバーフロー.";
    QTest::newRow("empty operand") << "3)+(4"
                                   << "3)+(4"
                                   << "'' は浮動小数点数ではありません.";
    QTest::newRow("normalised first") << "2 (0/0)"
                                      << "2*(0/0)"
                                      << "不正な浮動小数点数演算命令.";
  }
  void failureIsReportedAndLeavesTheNormalisedLine() {
    QFETCH(QString, expression);
    QFETCH(QString, lineAfter);
    QFETCH(QString, boxText);
    TForm1& form = *f.form;
    f.answer(expression);
    QCOMPARE(f.failures, QStringList{boxText});
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(form.windowTitle(), "Pekano  式を入力してリターンキーを押してください。");
    QCOMPARE(form.modeValue(), 0);
    QVERIFY(form.fields.mstr.empty());
    QVERIFY(form.Edit1->hasFocus());
    QVERIFY(form.Memo1->isHidden());
  }

  // The box must fit on the screen even when the operand it quotes is the whole line.
  void longConversionMessageIsShortenedOnlyInTheBox() {
    const QString operand = "1.." + QString(32000, u'2');
    f.form->Edit1->insert(operand + "+1");
    f.pressReturn();
    const QString fullText = "'" + operand + "' は浮動小数点数ではありません.";
    QCOMPARE(f.failures, QStringList{fullText});

    const auto box = pekano::makeErrorBox(f.form.get(), fullText);
    QCOMPARE(box->windowTitle(), "ペカノ");
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), "'1.." + QString(27, u'2') + "…" + QString(30, u'2') +
                              "' は浮動小数点数ではありません.");
    const QSize available = f.form->screen()->availableSize();
    QVERIFY(box->sizeHint().height() < available.height() / 2);
    QVERIFY(box->sizeHint().width() < available.width());
  }

  void errorBoxShowsShortTextsWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("arithmetic") << "0 による浮動小数点数除算.";
    QTest::newRow("empty operand") << "'' は浮動小数点数ではありません.";
    QTest::newRow("longest operand shown whole")
        << "'" + QString(pekano::kLongestQuotedText, u'9') + "' は浮動小数点数ではありません.";
  }
  void errorBoxShowsShortTextsWhole() {
    QFETCH(QString, text);
    QCOMPARE(pekano::errorBoxDisplayText(text), text);
  }

  void lineSelectsAllWhenTheFocusComesFromAnotherControl() {
    TForm1& form = *f.form;
    f.answer("1+2");
    f.type("4");  // records the answer: the history box can take the focus now
    QCOMPARE(f.line(), "1+24");

    // Back by Tab, and by the program as a keypad button does: everything selected.
    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
    QVERIFY(form.Memo1->hasFocus());
    QTest::keyClick(form.Memo1, Qt::Key_Tab);
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(form.Edit1->selectedText(), "1+24");
    form.Memo1->setFocus();
    form.focusLine();
    QCOMPARE(form.Edit1->selectedText(), "1+24");

    // A click into the line places the caret instead.
    form.Memo1->setFocus();
    QTest::mouseClick(form.Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(2, 14));
    QVERIFY(form.Edit1->hasFocus());
    QVERIFY(!form.Edit1->hasSelectedText());
    QCOMPARE(form.Edit1->cursorPosition(), 0);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
