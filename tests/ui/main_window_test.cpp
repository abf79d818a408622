// The window at start-up, the Return key, status messages, failures and the expression line's
// focus behaviour, all driven through real Qt events.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodQueryEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>

#include "tests/ui/window_fixture.h"
#include "ui/japanese_font.h"
#include "ui/texts.h"

using pekano::texts::kEndsWithOperatorCaption;
using pekano::texts::kPromptCaption;
using pekano::texts::kStartCaption;
using pekano::texts::kWrongOrderCaption;

class MainWindowTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  void startsWithTheLineAloneOnTop() {
    pekano::CalculatorWindow& window = *f.window;
    QCOMPARE(window.windowTitle(), kStartCaption);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The keypad lies collapsed behind the line, every button at the panel's top.
    QCOMPARE(f.edit()->geometry(), QRect(0, 0, 550, 29));
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
    for (const QPushButton* key : f.keys) QCOMPARE(key->y(), 0);
    QVERIFY(f.history()->isHidden());
    // The window fits the line and the menu bar.
    QCOMPARE(f.clientSize(), QSize(550, 29));
    QCOMPARE(window.size(), QSize(550, 29 + f.menuBar()->height()));
    QCOMPARE(f.edit()->maxLength(), 32767);
    QVERIFY(f.edit()->hasFocus());
    // Nothing happens by itself.
    f.wait(1000);
    QCOMPARE(window.windowTitle(), kStartCaption);
    QCOMPARE(f.panel()->geometry(), QRect(0, 0, 550, 29));
  }

  // The layout is made for the IPA Gothic: its glyphs fit the line's text area, and the history's
  // lines its 13-pixel pitch.
  void textsFitTheirControls() {
    QCOMPARE(QFontInfo(f.edit()->font()).family(), "IPAPGothic");
    QCOMPARE(QFontInfo(f.history()->font()).family(), "IPAPGothic");
    QStyleOptionFrame option;
    option.initFrom(f.edit());
    const QRect textArea =
        f.edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, f.edit());
    QVERIFY2(f.edit()->fontMetrics().height() <= textArea.height(),
             qPrintable(
                 QString("%1 > %2").arg(f.edit()->fontMetrics().height()).arg(textArea.height())));
    QCOMPARE(f.history()->fontMetrics().lineSpacing(), 13);
  }

  // No text of the window, with the program's font for every text, needs HarfBuzz at start-up:
  // shaping any of them would read its code in, half a megabyte of the program's memory.
  void everyTextIsLaidOutUnshaped() {
    const QFont desktopFont = QApplication::font();
    pekano::useJapaneseGothicForEveryText();
    f.close();
    QVERIFY(f.open());
    QStringList shaped;
    for (const QWidget* widget : f.window->findChildren<QWidget*>()) {
      if (!(widget->font().styleStrategy() & QFont::PreferNoShaping)) {
        shaped << QString::fromLatin1(widget->metaObject()->className()) + " " +
                      widget->objectName();
      }
    }
    QApplication::setFont(desktopFont);
    QVERIFY2(shaped.isEmpty(), qPrintable(shaped.join(", ")));
  }

  // Input methods attach to the focused control only when it answers true to this query.
  void inputMethodsFindTheLineClosed() {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QVERIFY(QApplication::sendEvent(QApplication::focusWidget(), &query));
    QCOMPARE(QApplication::focusWidget(), f.edit());
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
    // The history box, where nothing is typed into an expression, keeps its input method.
    f.answer("1+2");
    f.type("+");
    f.history()->setFocus();
    QInputMethodQueryEvent historyQuery(Qt::ImEnabled);
    QApplication::sendEvent(QApplication::focusWidget(), &historyQuery);
    QCOMPARE(historyQuery.value(Qt::ImEnabled).toBool(), true);
  }

  void menuBarHoldsTheSixCommandsInOrder() {
    const QList<QAction*> expected{
        f.command("closeAction"),        f.command("clearLineAction"),
        f.command("pasteAction"),        f.command("copyAnswerAction"),
        f.command("clearHistoryAction"), f.command("toggleKeypadAction")};
    QCOMPARE(f.menuBar()->actions(), expected);
    QStringList captions;
    for (const QAction* action : expected) captions << action->text();
    QCOMPARE(captions, QStringList({"閉じる", "式の消去", "式の貼り付け", "答えのコピー",
                                    "履歴の消去", "キーボードの表示"}));
  }

  // A font given to the line later, such as the desktop's, is laid out unshaped too.
  void lineDropsShapingFromAFontGivenLater() {
    QFont shaped = f.edit()->font();
    shaped.setStyleStrategy(QFont::PreferDefault);
    shaped.setPixelSize(20);
    f.edit()->setFont(shaped);
    QCOMPARE(f.edit()->font().pixelSize(), 20);
    QVERIFY(f.edit()->font().styleStrategy() & QFont::PreferNoShaping);
  }

  // The keypad's captions are bold, the line's and the history's texts are not.
  void keypadCaptionsAreBold() {
    for (std::size_t index = 0; index < pekano::testing::kKeyCount; ++index) {
      QVERIFY2(QFontInfo(f.key(index)->font()).bold(), pekano::kKeypadKeys[index].objectName);
    }
    QVERIFY(!QFontInfo(f.edit()->font()).bold());
    QVERIFY(!QFontInfo(f.history()->font()).bold());
  }

  // The names a screen reader says for each control: the window's parts, the history's scroll
  // bars, and the keypad's keys, whose symbols are named in words and digits by their caption.
  void controlsCarryTheNamesAScreenReaderSays_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const QList<std::pair<const char*, const char*>> names{
        {"expressionLine", "式"},
        {"historyBox", "履歴"},
        {"historyBox/vertical", "履歴のスクロールバー"},
        {"historyBox/horizontal", "履歴の横スクロールバー"},
        {"keypadPanel", "キーボード"},
        {"menuBar", "メニュー"},
        {"key7", "7"},
        {"key0", "0"},
        {"keyPoint", "小数点"},
        {"keyPlus", "足す"},
        {"keyMinus", "引く"},
        {"keyTimes", "掛ける"},
        {"keyDivide", "割る"},
        {"keyEquals", "計算"},
        {"keyDeleteBefore", "一文字消去"},
        {"keyOpenBracket", "開き括弧"},
        {"keyCloseBracket", "閉じ括弧"},
        {"keyClear", "全消去"}};
    for (const auto& [control, name] : names) {
      QTest::newRow(control) << QString::fromUtf8(control) << QString::fromUtf8(name);
    }
  }
  void controlsCarryTheNamesAScreenReaderSays() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = nullptr;
    if (control == "menuBar") {
      widget = f.menuBar();
    } else if (control == "historyBox/vertical") {
      widget = f.history()->verticalScrollBar();
    } else if (control == "historyBox/horizontal") {
      widget = f.history()->horizontalScrollBar();
    } else {
      widget = f.window->findChild<QWidget*>(control);
    }
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }

  // At every desktop font size all six commands stand in the bar, none behind the overflow
  // button, with the keypad shut and open.
  void menuBarShowsEveryCommandAtEveryDesktopFontSize_data() {
    QTest::addColumn<int>("points");
    for (int points = 8; points <= 16; ++points) QTest::addRow("%d pt", points) << points;
  }
  void menuBarShowsEveryCommandAtEveryDesktopFontSize() {
    QFETCH(int, points);
    const QFont desktopFont = QApplication::font();
    QFont font = desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
    QVERIFY(f.open());
    for (const char* keypadCommand : {"キーボードの表示", "キーボードの非表示"}) {
      if (f.command("toggleKeypadAction")->text() != QString::fromUtf8(keypadCommand)) {
        f.clickMenu("toggleKeypadAction");
      }
      QCOMPARE(f.command("toggleKeypadAction")->text(), QString::fromUtf8(keypadCommand));
      QMenuBar& bar = *f.menuBar();
      for (QAction* command : bar.actions()) {
        const QRect place = bar.actionGeometry(command);
        QVERIFY2(place.isValid() && bar.rect().contains(place), qPrintable(command->text()));
      }
      const auto* overflow = bar.findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
      QVERIFY(overflow == nullptr || overflow->isHidden());
    }
    QApplication::setFont(desktopFont);
  }

  void returnRewritesTheLineAsTheAnswerLine() {
    pekano::CalculatorWindow& window = *f.window;
    f.answer("2(3+4)");
    QCOMPARE(f.line(), "2*(3+4)=14");
    QCOMPARE(window.windowTitle(), kPromptCaption);
    QCOMPARE(f.edit()->cursorPosition(), 10);
    QVERIFY(f.edit()->hasFocus());
    // Rewriting the line records nothing: no answer was showing before.
    QVERIFY(f.history()->isHidden());
    QVERIFY(f.failures.isEmpty());
    f.wait(1000);
    QCOMPARE(window.windowTitle(), kPromptCaption);
    // The next edit records the answer.
    f.type("-1");
    QCOMPARE(f.historyLines(), QStringList{"2*(3+4)=14"});
  }

  // The line is written in two steps, the clean expression and then the answer line; Return on
  // an answer line writes nothing.
  void answerWritesTheCleanExpressionThenTheAnswerLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("returns");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("implied product")
        << "2(3+4)" << 1 << QStringList{"2*(3+4)", "2*(3+4)=14"} << QStringList{};
    QTest::newRow("clean expression not written again")
        << "1+2" << 1 << QStringList{"1+2=3"} << QStringList{};
    QTest::newRow("Return on the answer line")
        << "1+2" << 2 << QStringList{"1+2=3"} << QStringList{};
  }
  void answerWritesTheCleanExpressionThenTheAnswerLine() {
    QFETCH(QString, typed);
    QFETCH(int, returns);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, history);
    f.type(typed);
    QSignalSpy changes(f.edit(), &QLineEdit::textChanged);
    for (int i = 0; i < returns; ++i) f.pressReturn();
    QStringList seen;
    for (const QList<QVariant>& change : changes) seen << change.at(0).toString();
    QCOMPARE(seen, writes);
    QCOMPARE(f.historyLines(), history);
  }

  // Return again and again on an answer line that has not changed since it was answered: the
  // line, its caret and the history stay as they are, and the next edit records the answer once.
  void returnOnAnUnchangedAnswerChangesNothing_data() {
    QTest::addColumn<bool>("byKeypad");
    QTest::newRow("Return") << false;
    QTest::newRow("the keypad's ＝") << true;
  }
  void returnOnAnUnchangedAnswerChangesNothing() {
    QFETCH(bool, byKeypad);
    if (byKeypad) {
      f.clickMenu("toggleKeypadAction");
      f.ticksUntilStill();
    }
    f.answer("1+2");
    f.edit()->setCursorPosition(2);
    QSignalSpy changes(f.edit(), &QLineEdit::textChanged);
    for (int i = 0; i < 50; ++i) {
      if (byKeypad) {
        f.click("keyEquals");
      } else {
        f.pressReturn();
      }
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(f.edit()->cursorPosition(), 2);
    QVERIFY(f.history()->isHidden());
    QTest::keyClick(f.edit(), Qt::Key_End);
    f.type("*2");
    QCOMPARE(f.line(), "1+2*2");
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }

  void caretGoesToTheEndOfALongAnswerLine() {
    f.answer(QString("1+").repeated(30) + "1");
    QCOMPARE(f.line(), QString("1+").repeated(30) + "1=31");
    QCOMPARE(f.edit()->cursorPosition(), 64);
  }

  void answerLineOfAFullLineKeepsItsResult() {
    const QString expression = QString("1+").repeated(16383) + "1";  // 32,767 characters
    f.edit()->insert(expression + "+1");                             // pasting stops at the limit
    QCOMPARE(f.line(), expression);
    f.pressReturn();
    QCOMPARE(f.line(), expression + "=16384");
    // The next edit brings the line back to the expression and the limit back to normal.
    QTest::keyClick(f.edit(), Qt::Key_Backspace);
    QCOMPARE(f.line(), expression);
    QCOMPARE(f.edit()->maxLength(), 32767);
  }

  // The answer line of a long expression is longer than the line's limit, yet the first key
  // after it is kept, and a paste that fits the room the expression leaves goes in; a longer one
  // (keptLength -1) leaves the answer line as it was, not yet in the history.
  void editAfterTheAnswerOfALongLineIsKept_data() {
    QTest::addColumn<int>("terms");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("keptLength");
    QTest::newRow("full line, a key") << 16383 << "+" << 32768;
    QTest::newRow("full line, a paste") << 16383 << "+2+3" << -1;
    QTest::newRow("long line, a paste that fills the room")
        << 16000 << QString("+1").repeated(383) << 32767;
    QTest::newRow("long line, a paste longer than the room")
        << 16000 << QString("+1").repeated(500) << -1;
  }
  void editAfterTheAnswerOfALongLineIsKept() {
    QFETCH(int, terms);
    QFETCH(QString, pasted);
    QFETCH(int, keptLength);
    const QString expression = QString("1+").repeated(terms) + "1";
    f.edit()->insert(expression);
    f.pressReturn();
    QVERIFY(f.line().startsWith(expression + "="));
    const QString answerLine = f.line();
    if (pasted.size() == 1) {
      f.type(pasted);
    } else {
      QGuiApplication::clipboard()->setText(pasted);
      QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    }
    if (keptLength < 0) {
      QCOMPARE(f.line(), answerLine);
      QCOMPARE(f.historyLines().size(), 0);
      return;
    }
    QCOMPARE(f.line().size(), keptLength);
    QCOMPARE(f.line(), (expression + pasted).left(keptLength));
    QCOMPARE(f.edit()->cursorPosition(), keptLength);
    QCOMPARE(f.historyLines().size(), 1);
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
    QTest::keyClick(f.edit(), Qt::Key(key), modifiers);
    QCOMPARE(f.line(), "1+2=3");
  }

  void returnOnAnEmptyLineDoesNothing() {
    pekano::CalculatorWindow& window = *f.window;
    f.pressReturn();
    QCOMPARE(f.line(), "");
    QCOMPARE(window.windowTitle(), kStartCaption);
    f.wait(1000);
    QCOMPARE(window.windowTitle(), kStartCaption);
  }

  void anEqualsSignIsTypedNotEvaluated() {
    f.type("1=2");
    QCOMPARE(f.line(), "1=2");
    // Nothing was answered, so the next edit records nothing.
    f.type("+");
    QCOMPARE(f.line(), "1=2+");
    QVERIFY(f.history()->isHidden());
  }

  void failedCheckShowsItsMessageAMomentLater_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::newRow("two operators") << "1++2" << kWrongOrderCaption;
    QTest::newRow("operator at the end") << "5*" << kEndsWithOperatorCaption;
    QTest::newRow("nothing to calculate") << "abc" << kWrongOrderCaption;
  }
  void failedCheckShowsItsMessageAMomentLater() {
    QFETCH(QString, expression);
    QFETCH(QString, message);
    pekano::CalculatorWindow& window = *f.window;
    f.answer(expression);
    QCOMPARE(f.line(), expression);
    f.wait(49);
    QCOMPARE(window.windowTitle(), kStartCaption);
    f.wait(1);
    QCOMPARE(window.windowTitle(), message);
    f.wait(1000);
    QCOMPARE(window.windowTitle(), message);

    // The next expression that passes the checks puts the prompt back.
    f.edit()->selectAll();
    f.answer("1+2");
    QCOMPARE(f.line(), "1+2=3");
    QCOMPARE(window.windowTitle(), kPromptCaption);
  }

  // Text pasted from Japanese documents: answered as its users mean it, or refused with a status
  // message that names the character, the line kept as pasted. Return and the keypad's ＝ alike.
  void pastedDocumentTextIsAnsweredOrRefused_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byKeypad");
    QTest::addColumn<QString>("answerLine");  // empty: refused
    QTest::addColumn<QString>("message");     // empty: answered
    QTest::newRow("negative triangle") << "▲1,200" << false << "-1200=-1200"
                                       << "";
    QTest::newRow("letter times") << "1200x3" << false << "1200*3=3600"
                                  << "";
    QTest::newRow("long-vowel minus by keypad") << "5ー3" << true << "5-3=2"
                                                << "";
    QTest::newRow("spreadsheet column") << "1,200\n3,400\n5,600" << false << ""
                                        << "数の間の「改行」は読めません。";
    QTest::newRow("spaced thousands") << "1 000" << false << ""
                                      << "数の間の「空白」は読めません。";
    QTest::newRow("date by keypad") << "12月18日" << true << ""
                                    << "数の間の「月」は読めません。";
    QTest::newRow("ten thousand") << "1.5万円" << false << ""
                                  << "数の後の「万」は読めません。";
    QTest::newRow("dash for a sign") << "3×ー2" << false << ""
                                     << "数の前の「ー」は読めません。";
    QTest::newRow("no-break space") << "1\u00A0000" << false << ""
                                    << "数の間の「U+00A0」は読めません。";
  }
  void pastedDocumentTextIsAnsweredOrRefused() {
    QFETCH(QString, pasted);
    QFETCH(bool, byKeypad);
    QFETCH(QString, answerLine);
    QFETCH(QString, message);
    if (byKeypad) {
      f.clickMenu("toggleKeypadAction");
      f.ticksUntilStill();
    }
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    const QString line = f.line();
    if (byKeypad) {
      f.click("keyEquals");
    } else {
      f.pressReturn();
    }
    if (message.isEmpty()) {
      QCOMPARE(f.line(), answerLine);
      QCOMPARE(f.window->windowTitle(), kPromptCaption);
      return;
    }
    QCOMPARE(f.line(), line);
    f.wait(50);
    QCOMPARE(f.window->windowTitle(), "Pekano  " + message);
    QCOMPARE(f.edit()->accessibleDescription(), message);
    QCOMPARE(f.line(), line);
    // Like every status message, the next edit withdraws it from the line's description.
    f.type("+");
    QCOMPARE(f.edit()->accessibleDescription(), QString());
  }

  // A screen reader reads a status message with the line, as its description, for as long as
  // the line holds the mistake: any change of the line's text ends it, a move of the caret does
  // not. The caption keeps the message until the next answer.
  void statusDescriptionGoesWithItsMistake_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the caret moved") << "Left" << true;
    QTest::newRow("a key typed") << "3" << false;
    QTest::newRow("Backspace") << "Backspace" << false;
    QTest::newRow("undone") << "Ctrl+Z" << false;
    QTest::newRow("cleared with Escape") << "Escape" << false;
    QTest::newRow("answered") << "answer" << false;
  }
  void statusDescriptionGoesWithItsMistake() {
    QFETCH(QString, change);
    QFETCH(bool, kept);
    const QString message = QStringLiteral("入力した式に間違いがあります。");
    f.answer("1++2");
    f.wait(50);
    QCOMPARE(f.edit()->accessibleDescription(), message);
    const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"3", {Qt::Key_3, Qt::NoModifier}},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Ctrl+Z", {Qt::Key_Z, Qt::ControlModifier}},
        {"Escape", {Qt::Key_Escape, Qt::NoModifier}},
    };
    if (change == "answer") {
      f.edit()->selectAll();
      f.answer("1+2");
    } else {
      QTest::keyClick(f.edit(), keys[change].first, keys[change].second);
      QCOMPARE(f.window->windowTitle(), "Pekano  " + message);
    }
    QCOMPARE(f.edit()->accessibleDescription(), kept ? message : QString());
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
    QTest::newRow("lone text that is no number") << "1.2.3"
                                                 << "1.2.3"
                                                 << "'1.2.3' は浮動小数点数ではありません.";
    QTest::newRow("lone number beyond the range") << "1E400"
                                                  << "1E400"
                                                  << "浮動小数点数のオーバーフロー.";
  }
  void failureIsReportedAndLeavesTheNormalisedLine() {
    QFETCH(QString, expression);
    QFETCH(QString, lineAfter);
    QFETCH(QString, boxText);
    pekano::CalculatorWindow& window = *f.window;
    f.answer(expression);
    QCOMPARE(f.failures, QStringList{boxText});
    QCOMPARE(f.line(), lineAfter);
    QCOMPARE(window.windowTitle(), kPromptCaption);
    QVERIFY(f.edit()->hasFocus());
    f.wait(1000);
    QCOMPARE(window.windowTitle(), kPromptCaption);
    // No answer was shown, so the next edit records nothing.
    f.type("+");
    QVERIFY(f.history()->isHidden());
  }

  // The box must fit on the screen even when the operand it quotes is the whole line.
  void longConversionMessageIsShortenedOnlyInTheBox() {
    const QString operand = "1.." + QString(32000, u'2');
    f.edit()->insert(operand + "+1");
    f.pressReturn();
    const QString fullText = "'" + operand + "' は浮動小数点数ではありません.";
    QCOMPARE(f.failures, QStringList{fullText});

    const auto box = pekano::makeErrorBox(f.window.get(), fullText);
    QCOMPARE(box->windowTitle(), "ペカノ");
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), "'1.." + QString(27, u'2') + "…" + QString(30, u'2') +
                              "' は浮動小数点数ではありません.");
    const QSize available = f.window->screen()->availableSize();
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
    f.answer("1+2");
    f.type("4");  // records the answer: the history box can take the focus now
    QCOMPARE(f.line(), "1+24");

    // Back by Tab, and by the program as a keypad button does: everything selected.
    QTest::mouseClick(f.history()->viewport(), Qt::LeftButton);
    QVERIFY(f.history()->hasFocus());
    QTest::keyClick(f.history(), Qt::Key_Tab);
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(f.edit()->selectedText(), "1+24");
    f.history()->setFocus();
    // the keypad keys give the line the focus this way
    f.edit()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(f.edit()->selectedText(), "1+24");

    // A click into the line places the caret instead.
    f.history()->setFocus();
    QTest::mouseClick(f.edit(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 14));
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(!f.edit()->hasSelectedText());
    QCOMPARE(f.edit()->cursorPosition(), 0);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
