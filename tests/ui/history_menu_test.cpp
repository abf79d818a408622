// The answer history, the menu commands and what the first edit of an answer line leaves.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include "tests/ui/window_fixture.h"
#include "ui/expression_line.h"
#include "ui/history_box.h"
#include "ui/texts.h"

class HistoryMenuTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

  // Right-clicks the line and chooses the delete command of its context menu, the one after
  // paste. Returns false when the menu or the command does not show.
  bool deleteThroughTheContextMenu() const {
    QTest::mouseClick(f.edit(), Qt::RightButton, Qt::NoModifier, f.edit()->rect().center());
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    if (!QTest::qWaitFor([&] { return openMenu() != nullptr; })) return false;
    QMenu* menu = openMenu();
    const QList<QAction*> commands = menu->actions();
    const auto isPaste = [](const QAction* command) {
      return command->text().endsWith(QStringLiteral("Ctrl+V"));
    };
    const auto paste = std::find_if(commands.begin(), commands.end(), isPaste);
    const bool found = paste != commands.end() && paste + 1 != commands.end();
    if (found) (*(paste + 1))->trigger();
    menu->close();
    return found;
  }

  // A line the box shows is whole: where a line reaches past the text area's top or bottom, what
  // shows of it is blank. Returns the number of whole lines shown.
  int verifyOnlyWholeLinesShow() const {
    const QPlainTextEdit& box = *f.history();
    const QImage image = box.viewport()->grab().toImage();
    const QColor blank = box.viewport()->palette().color(QPalette::Base);
    const int areaHeight = box.viewport()->height();
    int wholeLines = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
      for (int i = 0; i < block.layout()->lineCount(); ++i) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + block.layout()->lineAt(i).textStart());
        const QRect line = box.cursorRect(cursor);
        const int top = std::max(0, line.top());
        const int bottom = std::min(areaHeight - 1, line.bottom());
        if (top > bottom) continue;
        if (line.top() >= 0 && line.bottom() < areaHeight) {
          ++wholeLines;
          continue;
        }
        for (int y = top; y <= bottom; ++y) {
          for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != blank) {
              qWarning("line %d of block %d shows in part at row %d", i, block.blockNumber(), y);
              return -1;
            }
          }
        }
      }
    }
    return wholeLines;
  }

  // Whether a displayed line may start at `at`: before an operator or "=", but not before the
  // sign of an exponent such as 3E-5.
  static bool startsTerm(const QString& text, int at) {
    const QChar unit = text[at];
    const bool sign = unit == u'+' || unit == u'-';
    if (sign && (text[at - 1] == u'E' || text[at - 1] == u'e')) return false;
    return sign || unit == u'*' || unit == u'/' || unit == u'=';
  }

  // Whether each displayed line of the block starts a term, unless the line before it holds no
  // place to break: a number longer than the box is wide. `splitsANumber` says whether such a
  // number is expected.
  static bool breaksBetweenTerms(const QTextBlock& block, bool splitsANumber) {
    const QTextLayout& layout = *block.layout();
    const QString text = block.text();
    if (layout.lineCount() < 3) {
      qWarning("only %d lines", layout.lineCount());
      return false;
    }
    int splitNumbers = 0;
    for (int i = 1; i < layout.lineCount(); ++i) {
      const int start = layout.lineAt(i).textStart();
      const int previousStart = layout.lineAt(i - 1).textStart();
      if (startsTerm(text, start)) continue;
      for (int at = previousStart + 1; at < start; ++at) {
        if (startsTerm(text, at)) {
          qWarning("line %d starts inside a number: %s|%s", i,
                   qPrintable(text.mid(previousStart, start - previousStart)),
                   qPrintable(text.mid(start, 12)));
          return false;
        }
      }
      ++splitNumbers;
    }
    return (splitNumbers > 0) == splitsANumber;
  }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  void firstChangeAfterAnAnswerRecordsIt() {
    f.answer("1+2");
    QVERIFY(f.history()->isHidden());
    f.type("+");
    QVERIFY(f.history()->isVisible());
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    QCOMPARE(f.line(), "1+2+");
    f.type("5");
    QCOMPARE(f.line(), "1+2+5");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  // Whoever makes an answer line's first edit, the history hears of it once the edit has
  // shown: a slot sees the line's text, caret and undo as they are after the edit, and no slot
  // runs inside QLineEdit's own edit.
  void answerLeftComesOnceTheEditHasShown_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("typed") << "type -";
    QTest::newRow("a keypad key") << "key key7";
    QTest::newRow("Up") << "Up";
    QTest::newRow("pasted with Ctrl+V") << "Ctrl+V";
    QTest::newRow("pasted by the menu command") << "command pasteAction";
    QTest::newRow("the line cleared by its command") << "command clearLineAction";
    QTest::newRow("Backspace") << "Backspace";
    QTest::newRow("all deleted by the context menu") << "context menu delete";
  }
  void answerLeftComesOnceTheEditHasShown() {
    QFETCH(QString, action);
    struct Seen {
      QString text;
      int caret = 0;
      bool undoAvailable = false;
      QStringList history;
    };
    std::vector<Seen> seen;
    auto* line = f.find<pekano::ExpressionLine>("expressionLine");
    const auto see = [&f = f, line] {
      return Seen{line->text(), line->cursorPosition(), line->isUndoAvailable(), f.historyLines()};
    };
    QObject::connect(line, &pekano::ExpressionLine::answerLeft, line,
                     [&seen, see] { seen.push_back(see()); });
    if (action.startsWith(u"key ")) {
      f.clickMenu("toggleKeypadAction");
      QVERIFY(f.ticksUntilStill() >= 0);
    }
    f.answer("1+2");
    clipboard()->setText("*4");
    if (action.startsWith(u"type ")) {
      f.type(action.mid(5));
    } else if (action.startsWith(u"key ")) {
      f.click(action.mid(4).toStdString());
    } else if (action.startsWith(u"command ")) {
      f.clickMenu(action.mid(8).toLatin1().constData());
    } else if (action == u"context menu delete") {
      f.edit()->selectAll();
      QVERIFY(deleteThroughTheContextMenu());
    } else {
      const QKeySequence keys(action);
      QTest::keyClick(f.edit(), keys[0].key(), keys[0].keyboardModifiers());
    }
    QCOMPARE(seen.size(), std::size_t{1});
    const Seen after = see();
    QVERIFY(after.text != "1+2=3");
    QCOMPARE(seen[0].text, after.text);
    QCOMPARE(seen[0].caret, after.caret);
    QCOMPARE(seen[0].undoAvailable, after.undoAvailable);
    // The window's slot, connected first, has recorded it already.
    QCOMPARE(seen[0].history, QStringList{"1+2=3"});
    QCOMPARE(after.history, QStringList{"1+2=3"});
  }

  // Once edited, an answer line is an expression like any other, answered again by Return.
  void runningAnEditedAnswerLineAgainRecordsItOnce() {
    f.answer("1+2");
    f.type("0");
    f.edit()->backspace();
    QCOMPARE(f.line(), "1+2");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    f.edit()->setText("1+2=3");
    f.pressReturn();
    QCOMPARE(f.line(), "1+2=3");
    f.type("+");
    QCOMPARE(f.historyLines(), QStringList({"1+2=3", "1+2=3"}));
  }

  void historyGrowsWithTheFirstFourAnswersThenScrolls() {
    pekano::CalculatorWindow& window = *f.window;
    const int menuHeight = f.menuBar()->height();
    const QList<int> heights{33, 46, 59, 72, 72};
    for (int answer = 0; answer < heights.size(); ++answer) {
      f.answer(QString("%1+1").arg(answer));
      f.clickMenu("clearLineAction");
      QCOMPARE(f.historyLines().size(), answer + 1);
      QCOMPARE(f.history()->height(), heights[answer]);
      QCOMPARE(f.clientSize(), QSize(550, 28 + heights[answer]));
      QCOMPARE(window.height(), 28 + heights[answer] + menuHeight);
    }

    f.clickMenu("clearHistoryAction");
    QVERIFY(f.history()->isHidden());
    QCOMPARE(f.history()->toPlainText(), "");
    QCOMPARE(f.history()->height(), 72);
    QCOMPARE(f.clientSize(), QSize(550, 29));
    QCOMPARE(f.panel()->y(), 0);

    // Once full height, the box keeps it for the next answers.
    f.answer("2+2");
    f.clickMenu("clearLineAction");
    QCOMPARE(f.historyLines(), QStringList{"2+2=4"});
    QCOMPARE(f.history()->height(), 72);
  }

  void wrappedAnswerCountsOncePerDisplayedLine() {
    f.answer(QString("1+").repeated(80) + "1");
    f.clickMenu("clearLineAction");
    const int lines = qobject_cast<pekano::HistoryBox*>(f.history())->displayedLineCount();
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
    QCOMPARE(f.history()->blockCount(), 1);
    QCOMPARE(f.history()->height(), lines * 13 + 20);
  }

  // A wrapped answer breaks where a term starts, never inside a number, unless the number alone
  // is longer than the box is wide. The text stays the answer: copies and the screen reader's
  // text have no trace of the layout.
  void wrappedAnswerBreaksBetweenTerms_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("numberLongerThanTheWidth");
    QString growing;
    for (int term = 1; term <= 400; ++term) growing += QString::number(term * 3089) + "+";
    QTest::newRow("terms of one to seven digits") << growing + "1234567" << false;
    QTest::newRow("every operator") << QString("12*345/6789-1234+").repeated(30) + "5" << false;
    // Written with leading zeros, an exponent is long enough for a line to end inside it.
    const QString zeros = QString("0").repeated(40);
    QTest::newRow("exponents") << QString("3E-" + zeros + "5+2.5E+" + zeros + "7*").repeated(10) +
                                      "1"
                               << false;
    QTest::newRow("a number of 200 digits")
        << QString("1+") + QString("9").repeated(200) + "+1" << true;
  }
  void wrappedAnswerBreaksBetweenTerms() {
    QFETCH(QString, expression);
    QFETCH(bool, numberLongerThanTheWidth);
    f.answer("1+1");
    f.clickMenu("clearLineAction");
    f.edit()->insert(expression);
    f.pressReturn();
    f.clickMenu("clearLineAction");
    QPlainTextEdit& box = *f.history();
    const QStringList lines = f.historyLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.last().startsWith(expression + "="));
    // A new answer is laid out when the box first needs it.
    QVERIFY(breaksBetweenTerms(box.document()->lastBlock(), numberLongerThanTheWidth));

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard()->text(), lines.join(u'\n'));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(&box)->textInterface();
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->text(0, reader->characterCount()), lines.join(u'\n'));

    // An edit inside the answer lays it out again at once.
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Down);  // the answer's first line
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_7);
    QCOMPARE(box.document()->lastBlock().text(), "7" + lines.last());
    QVERIFY(breaksBetweenTerms(box.document()->lastBlock(), numberLongerThanTheWidth));
  }

  // A first answer of thousands of characters wraps into hundreds of lines; the box stops at its
  // four-line height and scrolls, so the window stays within the screen.
  void longFirstAnswerGrowsTheBoxToFourLinesOnly_data() {
    QTest::addColumn<int>("terms");
    QTest::newRow("5,001 characters") << 2500;
    QTest::newRow("a full line") << 16383;
  }
  void longFirstAnswerGrowsTheBoxToFourLinesOnly() {
    QFETCH(int, terms);
    f.edit()->insert(QString("1+").repeated(terms) + "1");
    f.pressReturn();
    f.type("+");
    QCOMPARE(f.history()->blockCount(), 1);
    QCOMPARE(f.history()->height(), 72);
    QCOMPARE(f.clientSize(), QSize(550, 28 + 72));
    f.clickMenu("clearLineAction");
    f.answer("1");
    f.type("+");
    QCOMPARE(f.history()->height(), 72);
  }

  // The box is 72 high once full: its text area holds five lines at the 13-pixel pitch, and a
  // line that does not fit whole is not shown, also scrolled into a long wrapped answer.
  void historyShowsOnlyWholeLines() {
    for (int answer = 1; answer <= 6; ++answer) {
      f.answer(QString("%1+1").arg(answer));
      f.clickMenu("clearLineAction");
      QCOMPARE(verifyOnlyWholeLinesShow(), std::min(answer, 5));
    }
    // Brackets reach the bottom pixel row of their line, where a cut line would show.
    f.answer(QString("(1+1)*").repeated(300) + "1");
    f.clickMenu("clearLineAction");
    QScrollBar& scroll = *f.history()->verticalScrollBar();
    for (const int position : {scroll.maximum(), 3, scroll.maximum() - 7, 0}) {
      scroll.setValue(position);
      QCOMPARE(verifyOnlyWholeLinesShow(), 5);
    }
  }

  // Scrolled to its end after a wrapped answer, the box's last row ends exactly where its text
  // area ends: a whole line, drawn, not blanked as a cut one.
  void lastRowEndingAtTheAreasBottomIsDrawn() {
    f.answer(QString("1+").repeated(60) + "1");
    for (const char* next : {"2+2", "3+3", "4+4", "5+5"}) {
      f.type("+");  // typing on records the answer
      f.clickMenu("clearLineAction");
      f.answer(next);
    }
    f.type("+");
    QCOMPARE(f.history()->blockCount(), 5);
    QCOMPARE(f.history()->document()->lastBlock().text(), "5+5=10");
    QCOMPARE(qobject_cast<pekano::HistoryBox*>(f.history())->displayedLineCount(), 6);

    const QPlainTextEdit& box = *f.history();
    const QRect last = box.cursorRect(QTextCursor(box.document()->lastBlock()));
    const int areaHeight = box.viewport()->height();
    QCOMPARE(last.top() + 13, areaHeight);  // the row's bottom is the area's bottom
    const QImage image = box.viewport()->grab().toImage();
    const QColor blank = box.viewport()->palette().color(QPalette::Base);
    int inked = 0;
    for (int y = last.top(); y < areaHeight; ++y) {
      for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != blank ? 1 : 0;
    }
    QVERIFY2(inked > 20, "the last row, 5+5=10, is blank");
    QCOMPARE(verifyOnlyWholeLinesShow(), 5);
  }

  // What the user selects in the history and copies is what the box shows, a line break between
  // answers, however long they are.
  void copyFromTheHistoryGivesItsLines() {
    f.answer("1+2");
    f.clickMenu("clearLineAction");
    const QString longExpression = QString("1+").repeated(2500) + "1";
    f.edit()->insert(longExpression);
    f.pressReturn();
    f.clickMenu("clearLineAction");
    QPlainTextEdit* box = f.history();
    box->setFocus();

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard()->text(), "1+2=3\n" + longExpression + "=2501");

    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    for (int step = 0; step < 3; ++step) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard()->text(), "2=3\n1+");

    // What the user typed into the box is copied as it shows.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_7);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard()->text(), "71+2=3\n" + longExpression + "=2501");
  }

  // A copy of more history than the line can hold is not pasted at all; one that fits is pasted
  // whole.
  void copiedHistoryPastedIntoTheLine() {
    for (int answer = 0; answer < 2; ++answer) {
      f.edit()->insert(QStringLiteral("1+").repeated(10000) + u'1');
      f.pressReturn();
      f.clickMenu("clearLineAction");
    }
    QPlainTextEdit* box = f.history();
    const auto copyFrom = [box](int start, QTextCursor::MoveOperation toEnd) {
      QTextCursor cursor = box->textCursor();
      cursor.setPosition(start);
      cursor.movePosition(toEnd, QTextCursor::KeepAnchor);
      box->setTextCursor(cursor);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    };
    copyFrom(1, QTextCursor::End);
    f.edit()->setFocus();
    f.clickMenu("pasteAction");
    QCOMPARE(f.line(), QString());
    QCOMPARE(f.window->windowTitle(), pekano::texts::kPasteTooLongCaption);

    copyFrom(1, QTextCursor::EndOfBlock);
    f.edit()->setFocus();
    f.clickMenu("pasteAction");
    QCOMPARE(f.line(), box->toPlainText().section(u'\n', 0, 0).mid(1));
  }

  // Whatever the user does in the box, a copy holds what Qt's own copy of the selection would.
  void copyFollowsWhatTheUserDoesInTheBox_data() {
    QTest::addColumn<QStringList>("steps");  // "at:<position>", "select:<from>-<to>",
                                             // "type:<text>", "paste:<text>", "key:<name>"
    QTest::newRow("typed into an answer") << QStringList{"at:2", "type:9"};
    QTest::newRow("line split") << QStringList{"at:3", "key:Return"};
    QTest::newRow("lines joined") << QStringList{"at:6", "key:Backspace"};
    QTest::newRow("selection across lines replaced") << QStringList{"select:2-14", "type:7"};
    QTest::newRow("lines pasted") << QStringList{"at:8", "paste:a\nb\n\nc"};
    QTest::newRow("whole text replaced") << QStringList{"select:0-17", "paste:x\ny"};
    QTest::newRow("edit undone") << QStringList{"select:2-14", "key:Delete", "key:Undo"};
    QTest::newRow("line separator and no-break space")
        << QStringList{"at:1", "key:ShiftReturn", "paste:\u00a0"};
    QTest::newRow("all deleted, typed anew") << QStringList{"select:0-17", "key:Delete", "type:1"};
  }
  void copyFollowsWhatTheUserDoesInTheBox() {
    QFETCH(QStringList, steps);
    for (const char* expression : {"1+2", "2+2", "3+3"}) {
      f.answer(expression);
      f.clickMenu("clearLineAction");
    }
    QPlainTextEdit* box = f.history();
    box->setFocus();
    const auto select = [box](int from, int to) {
      QTextCursor cursor = box->textCursor();
      cursor.setPosition(from);
      cursor.setPosition(to, QTextCursor::KeepAnchor);
      box->setTextCursor(cursor);
    };
    for (const QString& step : steps) {
      const QString value = step.section(u':', 1);
      if (step.startsWith("at:")) {
        select(value.toInt(), value.toInt());
      } else if (step.startsWith("select:")) {
        select(value.section(u'-', 0, 0).toInt(), value.section(u'-', 1).toInt());
      } else if (step.startsWith("type:")) {
        QTest::keyClicks(box, value);
      } else if (step.startsWith("paste:")) {
        clipboard()->setText(value);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      } else if (step == "key:Return") {
        QTest::keyClick(box, Qt::Key_Return);
      } else if (step == "key:ShiftReturn") {
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
      } else if (step == "key:Backspace") {
        QTest::keyClick(box, Qt::Key_Backspace);
      } else if (step == "key:Delete") {
        QTest::keyClick(box, Qt::Key_Delete);
      } else if (step == "key:Undo") {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
      }
    }
    const int length = box->document()->characterCount() - 1;
    for (const auto& [from, to] :
         {std::pair(0, length), std::pair(1, length - 1), std::pair(length / 3, 2 * length / 3)}) {
      if (from >= to) continue;  // nothing selected, nothing copied
      select(from, to);
      const QString expected = box->textCursor().selection().toPlainText();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(clipboard()->text(), expected);
    }
    QCOMPARE(box->toPlainText().size(), length);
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
    f.history()->show();
    f.history()->setPlainText(text);
    QCOMPARE(qobject_cast<pekano::HistoryBox*>(f.history())->displayedLineCount(), lines);
  }

  void closeEndsTheWindow() {
    f.clickMenu("closeAction");
    QVERIFY(!f.window->isVisible());
  }

  void clearingTheLineRecordsAPendingAnswer() {
    f.clickMenu("clearLineAction");  // nothing to clear, nothing to record
    QVERIFY(f.history()->isHidden());

    f.answer("1+2");
    f.clickMenu("clearLineAction");
    QCOMPARE(f.line(), "");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
    f.type("4");
    f.clickMenu("clearLineAction");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  void pasteGoesInAtTheCaretReplacingTheSelection() {
    clipboard()->setText("２×（３＋４）");
    f.type("1+");
    f.clickMenu("pasteAction");
    QCOMPARE(f.line(), "1+２×（３＋４）");
    f.pressReturn();
    QCOMPARE(f.line(), "1+2*(3+4)=15");

    f.clickMenu("clearLineAction");
    f.type("1+2");
    f.edit()->setSelection(2, 1);
    clipboard()->setText("5");
    f.clickMenu("pasteAction");
    QCOMPARE(f.line(), "1+5");
  }

  void copyLeavesTheAnswerLineAsItWas() {
    f.answer("1+2");
    f.edit()->setCursorPosition(1);
    f.clickMenu("copyAnswerAction");
    QCOMPARE(clipboard()->text(), "3");
    // The line, its caret and the pending answer stay as they were.
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(f.edit()->cursorPosition(), 1);
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(f.history()->isHidden());
    f.clickMenu("clearLineAction");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  void copyPutsTheTextAfterTheLastEqualsSignOnTheClipboard_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("several equals signs") << "1=2=34"
                                          << "34";
    QTest::newRow("equals sign first") << "=5"
                                       << "5";
    QTest::newRow("no equals sign: the clipboard keeps its text") << "12"
                                                                  << "kept";
  }
  void copyPutsTheTextAfterTheLastEqualsSignOnTheClipboard() {
    QFETCH(QString, line);
    QFETCH(QString, clipboardAfter);
    clipboard()->setText("kept");
    f.type(line);
    f.clickMenu("copyAnswerAction");
    QCOMPARE(clipboard()->text(), clipboardAfter);
    QCOMPARE(f.line(), line);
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
    QTest::newRow("typed into the expression, repeating the digit after it")
        << "1+2" << 2 << 0 << "type:25"
        << "1+252" << 4;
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
    f.answer(expression);
    const QString answerLine = f.line();
    if (selectionStart >= 0) f.edit()->setSelection(selectionStart, selectionLength);

    if (edit.startsWith("type:")) {
      f.type(edit.mid(5));
    } else if (edit.startsWith("paste:")) {
      clipboard()->setText(edit.mid(6));
      f.clickMenu("pasteAction");
    } else {
      QTest::keyClick(f.edit(), edit == "backspace" ? Qt::Key_Backspace : Qt::Key_Delete);
    }

    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(f.edit()->cursorPosition(), caretAfter);
    QCOMPARE(f.historyLines(), QStringList{answerLine});
  }
};

QTEST_MAIN(HistoryMenuTest)
#include "history_menu_test.moc"
