// The expression line's rules without a widget: sequences of what can happen to the line, each
// row named for its case, checked against the text, the caret, the typing limit and the answer
// lines the sequence left for the history.
#include "ui/line_rules.h"

#include <QStringList>
#include <QTest>
#include <vector>

namespace {

using pekano::LineRules;
using pekano::TextAndCaret;

// Expected limits and lengths in the rows are written relative to this. The full expression
// further down is 32,767 characters long, exactly this limit.
constexpr int kLimit = LineRules::kTypingLimit;

// Edit is a change the line already holds when the rules hear of it. Write is one the program asks
// the rules for before the line has it.
enum class Kind { Answer, Edit, Write, KeypadInsert, KeypadDelete, KeypadClear, Up, Down, Undo };

// One flat record serves each kind, so a field its kind doesn't use is left empty or zero. The
// functions below fill it in, and the rows are built through them.
struct Action {
  Kind kind;
  QString text;      // the answer line, the edited or written text, the undone text
  int position = 0;  // the edit's end, the keypad's caret
};

Action answer(const QString& answerLine) {
  return {Kind::Answer, answerLine, 0};
}
Action edit(const QString& text, int editEnd) {
  return {Kind::Edit, text, editEnd};
}
Action write(const QString& text, int editEnd) {
  return {Kind::Write, text, editEnd};
}
// The character travels as a one-character string, which is what lets perform() read text[0]
// without checking for an empty text.
Action keypadInsert(char16_t character, int caret) {
  return {Kind::KeypadInsert, QString(QChar(character)), caret};
}
Action keypadDelete(int caret) {
  return {Kind::KeypadDelete, {}, caret};
}
Action keypadClear() {
  return {Kind::KeypadClear, {}, 0};
}
Action up() {
  return {Kind::Up, {}, 0};
}
Action down() {
  return {Kind::Down, {}, 0};
}
// Ctrl+Z: the line's own undo brought back `text`, all of it selected.
Action undo(const QString& text) {
  return {Kind::Undo, text, 0};
}

// The line as the widget keeps it, applying each decision the way the widget does.
struct Line {
  // The rules live as long as the line, because what one action leaves in them decides the next:
  // whether an answer is showing, what Up can bring back, which carets undo can restore.
  LineRules rules;
  TextAndCaret shown;
  // Oldest first. An answer line appears here when an action leaves it, not when it is shown, so a
  // row ending on an untouched answer expects an empty list.
  QStringList answersLeft;

  void apply(const std::optional<pekano::LineChange>& change) {
    // No decision means the line stays as it is, caret included. Writing "7" over "7" with caret 0
    // therefore leaves the caret at 1.
    if (!change) return;
    shown = change->line;
    if (change->answerLeft) answersLeft.append(*change->answerLeft);
  }

  void perform(const Action& action) {
    switch (action.kind) {
      case Kind::Answer:
        apply(rules.showAnswer(action.text));
        return;
      case Kind::Edit:
        // The edited text goes in before the rules are asked, so it stands if they have nothing to
        // change. After "1+2=3", the edit "1+2=3-" with its end at 6 comes back as "1+2-" with the
        // caret at 4, the two characters of "=3" being gone.
        shown = {action.text, action.position};
        apply(rules.edit(shown));
        return;
      case Kind::Write:
        // The rules get the old text and the wanted one, and the new text reaches the line only
        // through the change they return. Setting shown first, as for an edit, would make each
        // write look like one of the same text.
        apply(rules.write(shown.text, {action.text, action.position}));
        return;
      case Kind::KeypadInsert:
        // The caret comes from the action, not from shown, because the keypad has a caret of its
        // own: with "12" shown and the caret at 2, a plus at 1 gives "1+2".
        keypad(rules.insertFromKeypad(shown.text, action.position, action.text[0].unicode()));
        return;
      case Kind::KeypadDelete:
        keypad(rules.deleteFromKeypad(shown.text, action.position));
        return;
      case Kind::KeypadClear:
        keypad(rules.clearFromKeypad(shown.text));
        return;
      case Kind::Up:
      case Kind::Down:
        recall(action.kind == Kind::Up ? pekano::RecallStep::Back : pekano::RecallStep::Forward);
        return;
      case Kind::Undo:
        shown = {action.text, static_cast<int>(action.text.size())};
        // Undo by itself leaves the caret at the end of the text. The rules override that only for
        // a text they remember from a recall: "7+" goes back to 1, while an unknown "9" stays at
        // 1, its end.
        shown.caret = rules.caretAfterUndo(action.text).value_or(shown.caret);
        return;
    }
  }

  void keypad(const pekano::KeypadEdit& edit) {
    // The change has to go in first. It sets a caret too, which the next statement replaces, and
    // the end of the line must be measured on the new text.
    apply(edit.change);
    // -1 drops the selection the focus made, which leaves the caret at the end.
    shown.caret = edit.caret < 0 ? static_cast<int>(shown.text.size()) : edit.caret;
  }

  void recall(pekano::RecallStep step) {
    // The whole line goes in with its caret, since it may become the draft that Down restores:
    // "7+" left at caret 1 returns with the caret at 1, not at its end.
    if (const auto change = rules.recall(step, shown)) apply(change->change);
  }
};

// The expected state after the last action. Nothing is checked between actions, so a step that
// matters by itself needs a row that ends there.
struct Case {
  const char* name;
  std::vector<Action> actions;
  const char* text;  // nullptr for a line too long to write out: its caret is at its end
  int caret;
  int typingLimit;
  QStringList answersLeft;
};

// It must stay above kCases, whose rows copy it while they are initialised: within one source
// file, such objects are set up in the order they are defined.
const QString kFullExpression = QStringLiteral("1+").repeated(16383) + u'1';  // 32,767 characters

// Reading the expected limits: showing "1+2=3" adds the two characters of "=3" to the limit. A
// full expression with "=16384" is already kLimit + 6 long, so its limit is kLimit + 7, leaving
// room for one key. The answers are only text here and needn't be true sums: the row ending in
// "0=1" just needs an expression one character too long.
const std::vector<Case> kCases = {
    // An answer line and its first edit.
    {"an answer shows with the caret at its end", {answer("1+2=3")}, "1+2=3", 5, kLimit + 2, {}},
    {"typed at the end of an answer keeps the expression and the key",
     {answer("1+2=3"), edit("1+2=3-", 6)},
     "1+2-",
     4,
     kLimit,
     {"1+2=3"}},
    {"typed into the expression cuts the line at the equals sign",
     {answer("1+2=3"), edit("1(+2=3", 2)},
     "1(+2",
     2,
     kLimit,
     {"1+2=3"}},
    {"an answer line asked about unchanged is not an edit",
     {answer("1+2=3"), edit("1+2=3", 5)},
     "1+2=3",
     5,
     kLimit + 2,
     {}},
    {"only the first edit leaves the answer",
     {answer("1+2=3"), edit("1+2=3-", 6), edit("1+2-4", 5)},
     "1+2-4",
     5,
     kLimit,
     {"1+2=3"}},
    {"the program's write is an answer line's first edit too",
     {answer("1+2=3"), write("", 0)},
     "",
     0,
     kLimit,
     {"1+2=3"}},
    {"a write of the same text changes nothing",
     {write("7", 1), write("7", 0)},
     "7",
     1,
     kLimit,
     {}},
    {"a write longer than the limit is shown whole with its own limit",
     {write(QString(kLimit + 5, u'1'), kLimit + 5)},
     nullptr,
     kLimit + 5,
     kLimit + 5,
     {}},
    // The typing limit around a long answer line.
    {"a full line's answer widens the limit by one character",
     {answer(kFullExpression + "=16384")},
     nullptr,
     kLimit + 6,
     kLimit + 7,
     {}},
    {"the first edit of a full line's answer narrows the limit again",
     {answer(kFullExpression + "=16384"), edit(kFullExpression + "=16384+", kLimit + 7)},
     nullptr,
     kLimit + 1,
     kLimit + 1,
     {kFullExpression + "=16384"}},
    // The keypad, at its caret.
    {"a keypad key inserts at its caret",
     {write("12", 2), keypadInsert(u'+', 1)},
     "1+2",
     2,
     kLimit,
     {}},
    {"a keypad key after an answer keeps the expression",
     {answer("1+2=3"), keypadInsert(u'4', 5)},
     "1+24",
     4,
     kLimit,
     {"1+2=3"}},
    {"the keypad's delete at the line's start deletes nothing, the caret going to the end",
     {write("12", 2), keypadDelete(0)},
     "12",
     2,
     kLimit,
     {}},
    {"the keypad's delete takes the character before its caret",
     {write("123", 3), keypadDelete(2)},
     "13",
     1,
     kLimit,
     {}},
    {"AC empties an answer line, which goes to the history",
     {answer("1+2=3"), keypadClear()},
     "",
     0,
     kLimit,
     {"1+2=3"}},
    // Up and Down, with the draft.
    {"nothing comes back before an answer", {write("7", 1), up()}, "7", 1, kLimit, {}},
    {"Up on an answer line brings its own expression and leaves the answer",
     {answer("1+2=3"), up()},
     "1+2",
     3,
     kLimit,
     {"1+2=3"}},
    {"Up and Down bring the draft back with its caret",
     {answer("1+2=3"), write("7+", 1), up(), down()},
     "7+",
     1,
     kLimit,
     {"1+2=3"}},
    {"Down from an answer line brings nothing",
     {answer("1+2=3"), down()},
     "1+2=3",
     5,
     kLimit + 2,
     {}},
    {"an edited recall is the next draft",
     {answer("1+2=3"), write("", 0), up(), edit("1+20", 4), up(), down()},
     "1+20",
     4,
     kLimit,
     {"1+2=3"}},
    {"a recalled expression longer than the limit comes back whole with its own limit",
     {answer(kFullExpression + "0=1"), write("7", 1), up()},
     nullptr,
     kLimit + 1,
     kLimit + 1,
     {kFullExpression + "0=1"}},
    // Ctrl+Z after a recall.
    {"Ctrl+Z after a recall puts the caret back where it was",
     {answer("1+2=3"), write("", 0), write("7+", 1), up(), undo("7+")},
     "7+",
     1,
     kLimit,
     {"1+2=3"}},
    {"Ctrl+Z to a line no recall found leaves the undo's caret",
     {answer("1+2=3"), write("", 0), write("7+", 1), up(), undo("9")},
     "9",
     1,
     kLimit,
     {"1+2=3"}},
    {"a write forgets the recalls Ctrl+Z could come back to",
     {answer("1+2=3"), write("", 0), write("7+", 1), up(), write("5", 1), undo("7+")},
     "7+",
     2,
     kLimit,
     {"1+2=3"}},
};

}  // namespace

class LineRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void sequences_data() {
    QTest::addColumn<int>("index");
    // The row carries an index rather than the Case, which would have to be made known to Qt's
    // meta-type system to be a column.
    for (std::size_t index = 0; index < kCases.size(); ++index) {
      QTest::newRow(kCases[index].name) << static_cast<int>(index);
    }
  }
  void sequences() {
    QFETCH(int, index);
    const Case& row = kCases[static_cast<std::size_t>(index)];
    // A fresh line for each row, so no answer, draft or recall carries over from the row before.
    Line line;
    for (const Action& action : row.actions) line.perform(action);
    if (row.text != nullptr) QCOMPARE(line.shown.text, QString::fromUtf8(row.text));
    // For a line too long to write out, the caret column doubles as the expected length, so its
    // content goes unchecked.
    if (row.text == nullptr) QCOMPARE(line.shown.text.size(), row.caret);
    QCOMPARE(line.shown.caret, row.caret);
    QCOMPARE(line.rules.typingLimit(), row.typingLimit);
    QCOMPARE(line.answersLeft, row.answersLeft);
  }

  void pastesFitTheRoomLeft_data() {
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<int>("pasteLength");
    QTest::addColumn<bool>("fits");
    QTest::newRow("filling the line exactly") << QString() << 10 << 0 << kLimit - 10 << true;
    QTest::newRow("one character over") << QString() << 10 << 0 << kLimit - 9 << false;
    // Five of the ten characters are replaced, so 10 - 5 + (kLimit - 5) comes to exactly kLimit.
    QTest::newRow("the selection's room counts") << QString() << 10 << 5 << kLimit - 5 << true;
    QTest::newRow("40,000 characters into an empty line") << QString() << 0 << 0 << 40000 << false;
    // The line holds kLimit + 6 characters under a limit of kLimit + 7, so one more fits and two
    // don't.
    QTest::newRow("after a full line's answer, one character")
        << kFullExpression + "=16384" << kLimit + 6 << 0 << 1 << true;
    QTest::newRow("after a full line's answer, two characters")
        << kFullExpression + "=16384" << kLimit + 6 << 0 << 2 << false;
  }
  void pastesFitTheRoomLeft() {
    QFETCH(QString, answerLine);
    QFETCH(int, textLength);
    QFETCH(int, replaced);
    QFETCH(int, pasteLength);
    QFETCH(bool, fits);
    LineRules rules;
    // An empty answer line in the row means that none was shown, and the rules are asked with
    // their starting limit.
    if (!answerLine.isEmpty()) rules.showAnswer(answerLine);
    QCOMPARE(rules.pasteFits(textLength, replaced, pasteLength), fits);
  }

  void theAnswerIsWhatFollowsTheLastEqualsSign_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("hasAnswer");
    QTest::newRow("an answer line") << "1+2=3"
                                    << "3" << true;
    QTest::newRow("no equals sign") << "1+2" << QString() << false;
    // An empty answer differs from no answer, which is why the rows need the hasAnswer column
    // beside the text.
    QTest::newRow("an equals sign at the end") << "1+2="
                                               << "" << true;
    QTest::newRow("two equals signs") << "1=2=3"
                                      << "3" << true;
  }
  void theAnswerIsWhatFollowsTheLastEqualsSign() {
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(bool, hasAnswer);
    const std::optional<QString> found = pekano::textAfterLastEquals(line);
    // This also guards the next line: QCOMPARE returns from the test on a mismatch, so an empty
    // optional isn't dereferenced when an answer was expected.
    QCOMPARE(found.has_value(), hasAnswer);
    if (hasAnswer) QCOMPARE(*found, answer);
  }
};

QTEST_MAIN(LineRulesTest)
#include "line_rules_test.moc"
