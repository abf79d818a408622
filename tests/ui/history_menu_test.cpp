// The answer history, the menu commands and what the first edit of an answer line leaves.
#include "ui/history_menu.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>

#include "tests/ui/form_fixture.h"

using pekano::TForm1;

class HistoryMenuTest : public QObject {
  Q_OBJECT

  pekano::testing::FormFixture f;

  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.form.reset(); }

  void firstChangeAfterAnAnswerRecordsIt() {
    TForm1& form = *f.form;
    f.answer("1+2");
    QVERIFY(form.Memo1->isHidden());
    f.type("+");
    QVERIFY(form.Memo1->isVisible());
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QCOMPARE(form.modeValue(), 0);
    QCOMPARE(f.line(), "1+2+");
    f.type("5");
    QCOMPARE(f.line(), "1+2+5");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  void runningAnAnswerLineAgainRecordsIt() {
    f.answer("1+2");
    f.pressReturn();
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QCOMPARE(f.form->modeValue(), 1);
  }

  void historyGrowsWithTheFirstFourAnswersThenScrolls() {
    TForm1& form = *f.form;
    const int menuHeight = form.MainMenu1->height();
    const QList<int> heights{33, 46, 59, 72, 72};
    for (int answer = 0; answer < heights.size(); ++answer) {
      f.answer(QString("%1+1").arg(answer));
      f.clickMenu(form.N2);
      QCOMPARE(f.historyLines().size(), answer + 1);
      QCOMPARE(form.Memo1->height(), heights[answer]);
      QCOMPARE(f.clientSize(), QSize(550, 28 + heights[answer]));
      QCOMPARE(form.height(), 28 + heights[answer] + menuHeight);
    }

    f.clickMenu(form.N4);
    QVERIFY(form.Memo1->isHidden());
    QCOMPARE(form.Memo1->toPlainText(), "");
    QCOMPARE(form.Memo1->height(), 72);
    QCOMPARE(f.clientSize(), QSize(550, 29));
    QCOMPARE(form.Panel1->y(), 0);

    // Once full height, the box keeps it for the next answers.
    f.answer("2+2");
    f.clickMenu(form.N2);
    QCOMPARE(f.historyLines(), QStringList{"2+2=4"});
    QCOMPARE(form.Memo1->height(), 72);
  }

  void wrappedAnswerCountsOncePerDisplayedLine() {
    TForm1& form = *f.form;
    f.answer(QString("1+").repeated(80) + "1");
    f.clickMenu(form.N2);
    const int lines = pekano::displayedLineCount(*form.Memo1);
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
    QCOMPARE(form.Memo1->blockCount(), 1);
    QCOMPARE(form.Memo1->height(), lines * 13 + 20);
  }

  void emptyLineAfterTheLastLineBreakIsNotCounted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << "1+2=3" << 1;
    QTest::newRow("line break at the end") << "1+2=3\n" << 1;
    QTest::newRow("empty line between") << "1+2=3\n\n2+2=4" << 3;
    QTest::newRow("empty box") << "" << 0;
  }
  void emptyLineAfterTheLastLineBreakIsNotCounted() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    f.form->Memo1->show();
    f.form->Memo1->setPlainText(text);
    QCOMPARE(pekano::displayedLineCount(*f.form->Memo1), lines);
  }

  void closeEndsTheWindow() {
    f.clickMenu(f.form->N1);
    QVERIFY(!f.form->isVisible());
  }

  void clearingTheLineRecordsAPendingAnswer() {
    TForm1& form = *f.form;
    f.clickMenu(form.N2);  // nothing to clear, nothing to record
    QVERIFY(form.Memo1->isHidden());

    f.answer("1+2");
    f.clickMenu(form.N2);
    QCOMPARE(f.line(), "");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QCOMPARE(form.modeValue(), 0);
  }

  void pasteGoesInAtTheCaretReplacingTheSelection() {
    TForm1& form = *f.form;
    clipboard()->setText("２×（３＋４）");
    f.type("1+");
    f.clickMenu(form.N6);
    QCOMPARE(f.line(), "1+２×（３＋４）");
    f.pressReturn();
    QCOMPARE(f.line(), "1+2*(3+4)=15");

    f.clickMenu(form.N2);
    f.type("1+2");
    form.Edit1->setSelection(2, 1);
    clipboard()->setText("5");
    f.clickMenu(form.N6);
    QCOMPARE(f.line(), "1+5");
  }

  void copyPutsTheTextAfterTheLastEqualsSignOnTheClipboard() {
    TForm1& form = *f.form;
    f.answer("1+2");
    form.Edit1->setCursorPosition(1);
    f.clickMenu(form.N3);
    QCOMPARE(clipboard()->text(), "3");
    // The line, its caret and the pending answer stay as they were.
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(form.Edit1->cursorPosition(), 1);
    QVERIFY(form.Edit1->hasFocus());
    QCOMPARE(form.modeValue(), 1);
    QVERIFY(form.Memo1->isHidden());

    f.clickMenu(form.N2);
    f.type("1=2=34");
    f.clickMenu(form.N3);
    QCOMPARE(clipboard()->text(), "34");

    f.clickMenu(form.N2);
    f.type("12");
    clipboard()->setText("kept");
    f.clickMenu(form.N3);
    QCOMPARE(clipboard()->text(), "kept");
  }

  void firstEditOfAnAnswerLineKeepsWhatTheUserDid_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("selectionStart");  // -1: the caret where the answer left it
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("edit");  // "type:<text>", "paste:<text>", "backspace", "delete"
    QTest::addColumn<QString>("lineAfter");
    QTest::addColumn<int>("caretAfter");
    // Edits after the expression keep exactly what was inserted.
    QTest::newRow("typed after the answer") << "2(3+4)" << -1 << 0 << "type:-"
                                            << "2*(3+4)-" << 8;
    QTest::newRow("typing goes on") << "2(3+4)" << -1 << 0 << "type:-1"
                                    << "2*(3+4)-1" << 9;
    QTest::newRow("typed right after the equals sign") << "12" << 3 << 0 << "type:5"
                                                       << "125" << 3;
    QTest::newRow("result replaced") << "1+2" << 4 << 1 << "type:9"
                                     << "1+29" << 4;
    QTest::newRow("pasted after the answer") << "1+2" << -1 << 0 << "paste:*4"
                                             << "1+2*4" << 5;
    QTest::newRow("backspace at the end") << "1+2" << -1 << 0 << "backspace"
                                          << "1+2" << 3;
    QTest::newRow("equals sign deleted") << "1+2" << 3 << 0 << "delete"
                                         << "1+2" << 3;
    // Edits touching the expression cut the line at its first "=", the caret staying put.
    QTest::newRow("typed into the expression") << "1+2" << 1 << 0 << "type:("
                                               << "1(+2" << 2;
    QTest::newRow("deleted in the expression") << "1+2" << 1 << 0 << "backspace"
                                               << "+2" << 0;
    QTest::newRow("whole line replaced") << "1+2" << 0 << 5 << "type:5"
                                         << "5" << 1;
  }
  void firstEditOfAnAnswerLineKeepsWhatTheUserDid() {
    QFETCH(QString, expression);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, edit);
    QFETCH(QString, lineAfter);
    QFETCH(int, caretAfter);
    TForm1& form = *f.form;
    f.answer(expression);
    const QString answerLine = f.line();
    if (selectionStart >= 0) form.Edit1->setSelection(selectionStart, selectionLength);

    if (edit.startsWith("type:")) {
      f.type(edit.mid(5));
    } else if (edit.startsWith("paste:")) {
      clipboard()->setText(edit.mid(6));
      f.clickMenu(form.N6);
    } else {
      QTest::keyClick(form.Edit1, edit == "backspace" ? Qt::Key_Backspace : Qt::Key_Delete);
    }

    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(form.Edit1->cursorPosition(), caretAfter);
    QCOMPARE(f.historyLines(), QStringList{answerLine});
    QCOMPARE(form.modeValue(), 0);
  }
};

QTEST_MAIN(HistoryMenuTest)
#include "history_menu_test.moc"
