// Where the first edit of an answer line leaves the line and its caret: the pure function the
// window's change handler asks, row by row.
#include "ui/line_after_answer.h"

#include <QTest>

class LineAfterAnswerTest : public QObject {
  Q_OBJECT

 private slots:
  void placesTheLineAndTheCaret_data() {
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<QString>("editedLine");
    QTest::addColumn<int>("editEnd");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("caret");
    // An edit wholly after the expression keeps what it inserted after the expression.
    QTest::newRow("typed at the end") << "1+2=3"
                                      << "1+2=3-" << 6 << "1+2-" << 4;
    QTest::newRow("pasted at the end") << "1+2=3"
                                       << "1+2=3*4" << 7 << "1+2*4" << 5;
    QTest::newRow("typed right after the equals sign") << "12=12"
                                                       << "12=512" << 4 << "125" << 3;
    QTest::newRow("result replaced") << "1+2=3"
                                     << "1+2=9" << 5 << "1+29" << 4;
    QTest::newRow("result deleted") << "1+2=3"
                                    << "1+2=" << 4 << "1+2" << 3;
    QTest::newRow("equals sign deleted") << "1+2=3"
                                         << "1+23" << 3 << "1+2" << 3;
    QTest::newRow("pasted over the equals sign and the result") << "1+2=3"
                                                                << "1+233" << 5 << "1+233" << 5;
    // The edit end places an insertion that repeats the characters around it.
    QTest::newRow("result digit repeated after the equals sign") << "12=12"
                                                                 << "12=112" << 4 << "121" << 3;
    // Any other edit cuts the line at its first "=", the caret staying where the edit left it.
    QTest::newRow("typed into the expression") << "1+2=3"
                                               << "1(+2=3" << 2 << "1(+2" << 2;
    QTest::newRow("typed into the expression, repeating the digit after it")
        << "1+2=3"
        << "1+22=3" << 3 << "1+22" << 3;
    QTest::newRow("whole expression deleted") << "5=5"
                                              << "=5" << 0 << "" << 0;
    QTest::newRow("deleted in the expression") << "1+2=3"
                                               << "+2=3" << 0 << "+2" << 0;
    QTest::newRow("whole line replaced") << "1+2=3"
                                         << "5" << 1 << "5" << 1;
    QTest::newRow("equals sign pasted into the expression: the caret stops at the cut")
        << "1+2=3"
        << "1=9+2=3" << 3 << "1" << 1;
    // Without an edit end that fits the two texts, their common start and end tell where the
    // edit was.
    QTest::newRow("edit end beyond the line") << "1+2=3"
                                              << "1+2=3-" << 99 << "1+2-" << 4;
    QTest::newRow("edit end one past the line") << "1+2=3"
                                                << "1+2=3-" << 7 << "1+2-" << 4;
    QTest::newRow("edit end one past a line the edit shortened") << "1+2=3"
                                                                 << "1+23" << 5 << "1+2" << 3;
    QTest::newRow("edit end before the line") << "1+2=3"
                                              << "1+2=3-" << -1 << "1+2-" << 4;
    QTest::newRow("edit end that does not fit the texts") << "1+2=3"
                                                          << "1+2=3-" << 2 << "1+2-" << 4;
  }
  void placesTheLineAndTheCaret() {
    QFETCH(QString, answerLine);
    QFETCH(QString, editedLine);
    QFETCH(int, editEnd);
    QFETCH(QString, line);
    QFETCH(int, caret);
    const pekano::TextAndCaret after = pekano::lineAfterAnswerEdit(answerLine, editedLine, editEnd);
    QCOMPARE(after.text, line);
    QCOMPARE(after.caret, caret);
  }
};

QTEST_MAIN(LineAfterAnswerTest)
#include "line_after_answer_test.moc"
