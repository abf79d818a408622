// Up and Down in the expression line bring back the expressions answered in this run, as a shell
// brings back its commands: sequences of real key presses and menu clicks, each step checked
// against the line, its caret and the history box.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/expression_line.h"

namespace {

// Plays tables of user actions against a live window and compares the line, caret, selection,
// history box and focus after each one. A data row carries an index into kSequences; the test
// walks that sequence's steps in order, and performOne turns each action string into key presses
// or a menu click. The steps of a sequence share one window, so each expectation rests on the
// steps before it, and moving or dropping one can upset those after it. Two separate tests cover
// an expression beyond the typing limit and the arrow keys inside the history box.
struct Step {
  const char* action;   // what the user does, as performOne reads it
  const char* line;     // the line after it
  int caret;            // the caret after it; no text is ever selected
  const char* history;  // the history box's lines after it, joined by " | "
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

// Answers 1+2, 3*4 and 10-5, each answer line going into the history as the next is typed.
const std::vector<Step> kThreeAnswers = {
    {"type 1+2", "1+2", 3, ""},
    {"Return", "1+2=3", 5, ""},
    {"Escape", "", 0, "1+2=3"},
    {"type 3*4", "3*4", 3, "1+2=3"},
    {"Return", "3*4=12", 6, "1+2=3"},
    {"Escape", "", 0, "1+2=3 | 3*4=12"},
    {"type 10-5", "10-5", 4, "1+2=3 | 3*4=12"},
    {"Return", "10-5=5", 6, "1+2=3 | 3*4=12"},
    {"Escape", "", 0, "1+2=3 | 3*4=12 | 10-5=5"},
};
// Must equal the history of the last step in kThreeAnswers: the sequences built on it expect this
// text until a further answer line moves into the history.
constexpr const char* kThree = "1+2=3 | 3*4=12 | 10-5=5";

std::vector<Step> afterThreeAnswers(std::vector<Step> steps) {
  // The shared steps go in front and are checked again in each sequence that uses them.
  // kThreeAnswers must stay defined above kSequences, as both are filled at start-up in the order
  // they stand in the source.
  steps.insert(steps.begin(), kThreeAnswers.begin(), kThreeAnswers.end());
  return steps;
}

const Sequence kSequences[] = {
    {"back to the oldest, forward to the draft, and the answer line's own expression",
     afterThreeAnswers({
         {"type 7+", "7+", 2, kThree},
         {"Up", "10-5", 4, kThree},
         {"Up", "3*4", 3, kThree},
         {"Up", "1+2", 3, kThree},
         {"Up", "1+2", 3, kThree},  // the oldest: nothing changes
         {"Down", "3*4", 3, kThree},
         {"Down", "10-5", 4, kThree},
         {"Down", "7+", 2, kThree},  // the draft, with its caret
         {"Down", "7+", 2, kThree},  // nothing newer
         {"Escape", "", 0, kThree},
         {"type 6*7", "6*7", 3, kThree},
         {"Return", "6*7=42", 6, kThree},
         // The answer line goes into the history once, as its first edit moves it.
         {"Up", "6*7", 3, "1+2=3 | 3*4=12 | 10-5=5 | 6*7=42"},
         {"Up", "10-5", 4, "1+2=3 | 3*4=12 | 10-5=5 | 6*7=42"},
         {"Down", "6*7", 3, "1+2=3 | 3*4=12 | 10-5=5 | 6*7=42"},
         {"Down", "", 0, "1+2=3 | 3*4=12 | 10-5=5 | 6*7=42"},  // an answer line leaves no draft
         {"Up", "6*7", 3, "1+2=3 | 3*4=12 | 10-5=5 | 6*7=42"},
         {"clear history", "6*7", 3, ""},
         {"Up", "6*7", 3, ""},
         {"Down", "6*7", 3, ""},
     })},
    {"the draft keeps its caret; an edited line is the next draft",
     afterThreeAnswers({
         {"type 5*6", "5*6", 3, kThree},
         {"Left", "5*6", 2, kThree},
         {"Up", "10-5", 4, kThree},
         {"Down", "5*6", 2, kThree},
         {"Up", "10-5", 4, kThree},
         {"Up", "3*4", 3, kThree},
         {"type 0", "3*40", 4, kThree},
         {"Up", "10-5", 4, kThree},  // from the newest again
         {"Down", "3*40", 4, kThree},
         {"Down", "3*40", 4, kThree},
         {"Shift+Up", "3*40", 4, kThree},  // with a modifier, not a recall
     })},
    {"a recalled expression answered is the newest; the same twice in a row is kept once",
     afterThreeAnswers({
         {"Up", "10-5", 4, kThree},
         {"Up", "3*4", 3, kThree},
         {"Return", "3*4=12", 6, kThree},
         {"Up", "3*4", 3, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12"},
         {"Up", "10-5", 4, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12"},
         {"Return", "10-5=5", 6, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12"},
         {"Escape", "", 0, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5"},
         {"type 10-5", "10-5", 4, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5"},
         {"Return", "10-5=5", 6, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5"},
         {"Up", "10-5", 4, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5 | 10-5=5"},
         {"Up", "3*4", 3, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5 | 10-5=5"},
         {"Up", "10-5", 4, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5 | 10-5=5"},
         {"Up", "3*4", 3, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5 | 10-5=5"},
         {"Up", "1+2", 3, "1+2=3 | 3*4=12 | 10-5=5 | 3*4=12 | 10-5=5 | 10-5=5"},
     })},
    {"Ctrl+Z takes a recall back to the line as it was", afterThreeAnswers({
                                                             {"type 7+", "7+", 2, kThree},
                                                             {"Left", "7+", 1, kThree},
                                                             {"Up", "10-5", 4, kThree},
                                                             {"Up", "3*4", 3, kThree},
                                                             {"Ctrl+Z", "10-5", 4, kThree},
                                                             {"Ctrl+Z", "7+", 1, kThree},
                                                             {"Up", "10-5", 4, kThree},
                                                             {"Down", "7+", 1, kThree},
                                                             {"Ctrl+Z", "10-5", 4, kThree},
                                                         })},
    {"the clean expression comes back, not what the history box shows",
     {
         {"type 2(3+4)", "2(3+4)", 6, ""},
         {"Return", "2*(3+4)=14", 10, ""},
         {"type 1", "2*(3+4)1", 8, "2*(3+4)=14"},
         {"type history 9", "2*(3+4)1", 8, "92*(3+4)=14"},
         {"Up", "2*(3+4)", 7, "92*(3+4)=14"},
     }},
    {"failures and failed checks are not answers; nothing comes back before an answer",
     {
         {"Up", "", 0, ""},
         {"Down", "", 0, ""},
         {"type 1/0", "1/0", 3, ""},
         {"Return", "1/0", 3, ""},
         {"Up", "1/0", 3, ""},
         {"Escape", "", 0, ""},
         {"type 5*", "5*", 2, ""},
         {"Return", "5*", 2, ""},
         {"Up", "5*", 2, ""},
     }},
};

}  // namespace

class ExpressionRecallTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  void performOne(const QString& action) const {
    // Keys go to whichever widget has the focus, as a user's would, and not straight to the line.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    // This prefix has to be tested before the shorter "type ", which "type history 9" also
    // matches; otherwise the words "history 9" would be typed into the line.
    if (action.startsWith(u"type history ")) {
      // The user types into the history box, at the start of its text.
      QTest::keyClick(focus, Qt::Key_Tab);
      QTest::keyClick(f.history(), Qt::Key_Home, Qt::ControlModifier);
      // 13 is the length of "type history " with its closing space, as 5 is that of "type " below.
      QTest::keyClicks(f.history(), action.mid(13));
      QTest::keyClick(f.history(), Qt::Key_Backtab, Qt::ShiftModifier);
      // A line edit selects its whole text when Shift+Tab brings the focus back. The caret is put
      // at the end instead, so "2*(3+4)1" has it at 8 with nothing selected, as the step expects.
      f.edit()->deselect();
      f.edit()->setCursorPosition(static_cast<int>(f.line().size()));
    } else if (action.startsWith(u"type ")) {
      QTest::keyClicks(focus, action.mid(5));
    } else if (action == u"clear history") {
      f.clickMenu("clearHistoryAction");
    } else {
      // Any other action must be a single key chord: "Shift+Up" splits into the Up key and the
      // Shift modifier, and "Return" has no modifier.
      const QKeySequence keys(action);
      QTest::keyClick(focus, keys[0].key(), keys[0].keyboardModifiers());
    }
  }

 private slots:
  // Qt Test calls this before every data row as well as every plain test, and skips the test body
  // if it fails.
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  // Qt Test finds the rows by the _data suffix, so the two functions must be renamed together.
  // Passing an int spares registering Sequence as a meta type.
  void sequencesOfUpAndDown_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < static_cast<int>(std::size(kSequences)); ++index) {
      QTest::newRow(kSequences[index].name) << index;
    }
  }
  void sequencesOfUpAndDown() {
    QFETCH(int, index);
    // The first mismatch returns from the test, so no later step runs on a line that is already
    // wrong; the message names the action that led there.
    for (const Step& step : kSequences[index].steps) {
      const QString action = QString::fromUtf8(step.action);
      performOne(action);
      const QString where = QStringLiteral("after %1").arg(action);
      QVERIFY2(f.line() == QString::fromUtf8(step.line),
               qPrintable(where + QStringLiteral(": the line is ") + f.line()));
      QVERIFY2(f.edit()->cursorPosition() == step.caret,
               qPrintable(where +
                          QStringLiteral(": the caret is at %1").arg(f.edit()->cursorPosition())));
      QVERIFY2(!f.edit()->hasSelectedText(),
               qPrintable(where + QStringLiteral(": selected ") + f.edit()->selectedText()));
      // An empty history is written "" in the tables, since a list with no lines or with one empty
      // line joins to that.
      QVERIFY2(
          f.historyLines().join(u" | ") == QString::fromUtf8(step.history),
          qPrintable(where + QStringLiteral(": the history is ") + f.historyLines().join(u" | ")));
      // The next step sends its keys to the focused widget, so a lost focus would send them
      // elsewhere.
      QVERIFY2(f.edit()->hasFocus(), qPrintable(where + QStringLiteral(": the line lost focus")));
    }
  }

  // Cleaning up can make an expression longer than the user may type: "1(1)" is "1*(1)". It
  // comes back whole, and Ctrl+Z still takes it back.
  void anExpressionLongerThanTheTypingLimitComesBackWhole() {
    // "1(1)+" has 5 characters, so the text has 5 * 6553 + 1 = 32766 and is pasted whole, one
    // short of the limit. Each of the 6553 groups is worth 1, and the last 1 makes the sum 6554.
    QGuiApplication::clipboard()->setText(QStringLiteral("1(1)+").repeated(6553) + u'1');
    QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.line().size(), pekano::ExpressionLine::kTypingLimit - 1);
    f.pressReturn();
    // With the implied "*" each group has 6 characters, which makes 6 * 6553 + 1 = 39319, well
    // past the typing limit.
    const QString expression = QStringLiteral("1*(1)+").repeated(6553) + u'1';
    QCOMPARE(f.line(), expression + QStringLiteral("=6554"));
    QTest::keyClick(f.edit(), Qt::Key_Escape);
    // This becomes the draft that Down, and later Ctrl+Z, must bring back.
    f.type("7");
    QTest::keyClick(f.edit(), Qt::Key_Up);
    QCOMPARE(f.line(), expression);
    QCOMPARE(f.edit()->cursorPosition(), expression.size());
    QTest::keyClick(f.edit(), Qt::Key_Down);
    QCOMPARE(f.line(), QStringLiteral("7"));
    QTest::keyClick(f.edit(), Qt::Key_Up);
    // One undo must take back the whole recalled text, as the recall is a single edit.
    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.line(), QStringLiteral("7"));
  }

  // In the history box, Up and Down move its caret between the lines and leave the line alone.
  void upAndDownInTheHistoryMoveItsCaret() {
    f.answer("1+2");
    // Escape moves the answer line into the history, so both answers stand there before the focus
    // changes.
    QTest::keyClick(f.edit(), Qt::Key_Escape);
    f.answer("3*4");
    QTest::keyClick(f.edit(), Qt::Key_Escape);
    QCOMPARE(f.historyLines(), (QStringList{"1+2=3", "3*4=12"}));
    QTest::keyClick(f.edit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.history());
    QTest::keyClick(f.history(), Qt::Key_End, Qt::ControlModifier);
    // Block numbers count from 0, and the checks below are relative to the last one, so they hold
    // whatever its number is.
    const int last = f.history()->textCursor().blockNumber();
    QTest::keyClick(f.history(), Qt::Key_Up);
    QCOMPARE(f.history()->textCursor().blockNumber(), last - 1);
    QTest::keyClick(f.history(), Qt::Key_Down);
    QCOMPARE(f.history()->textCursor().blockNumber(), last);
    // Had the Up key reached the recall, the line would now show 3*4.
    QCOMPARE(f.line(), QString());
  }
};

// Provides main with an application object. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(ExpressionRecallTest)
#include "expression_recall_test.moc"
