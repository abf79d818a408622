// Drives the window with seeded random user actions and checks, after every action, what a user
// must always find: nothing escapes a handler; no control is cut off and no empty band is left;
// the caption is one of the program's five; Return (or ＝) answers as the engine does, and on an
// answer line unchanged since it was answered changes nothing; the first edit of an answer line
// records it in the history once, and the first key after it is kept; the history holds only
// answers that were shown; a status message shows 50 ms after its failed check unless a key
// withdrew it; the keys ride the panel by the designed rows; and once nothing is left to happen
// by itself, the keypad rests where its command says, shut behind the line or open under the
// line and the history.
//   window_fuzz [--seconds S] [--actions N] [--seed K] [--verbose]   (--help says more)
// Sequences of 60 actions, seeded K, K+1, ...; stops after S seconds (default 20) or N actions.
// A failure prints the seed of its sequence: `window_fuzz --seed <seed> --actions 60` replays it.
#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/answer.h"
#include "tests/ui/user_actions.h"
#include "tests/ui/window_fixture.h"
#include "ui/check_messages.h"
#include "ui/keypad_panel.h"
#include "ui/texts.h"

namespace {

using pekano::testing::UserAction;

constexpr int kActionsPerSequence = 60;
constexpr int kLineLimit = 32767;
constexpr int kStatusDelay = 50;
// A whole slide is 44 steps; past this many ticks something runs that should have stopped.
constexpr int kLongestStill = 200;

struct Options {
  bool verbose = false;
  double seconds = 20;
  long long actions = -1;
  std::uint64_t seed = 1;
};

// Reads the fuzzer's options; one it does not know, or a value that is no number, stops it with
// the help text.
std::optional<Options> parseOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Drives the window with seeded random user actions and checks what a user must find."));
  parser.addHelpOption();
  const QCommandLineOption seconds("seconds", "Stops after S seconds.", "S");
  const QCommandLineOption actions("actions", "Stops after N actions.", "N");
  const QCommandLineOption seed("seed", "The first sequence's seed.", "K");
  const QCommandLineOption verbose("verbose", "Prints every action and the line after it.");
  parser.addOptions({seconds, actions, seed, verbose});
  parser.process(arguments);
  if (!parser.positionalArguments().isEmpty()) return std::nullopt;
  Options options;
  options.verbose = parser.isSet(verbose);
  bool ok = true;
  if (parser.isSet(seconds)) options.seconds = parser.value(seconds).toDouble(&ok);
  if (ok && parser.isSet(actions)) options.actions = parser.value(actions).toLongLong(&ok);
  if (ok && parser.isSet(seed)) options.seed = parser.value(seed).toULongLong(&ok);
  if (!ok) return std::nullopt;
  return options;
}

// What a user sees before an action, for the checks that compare before and after.
struct Before {
  QString line;
  int caret;
  bool selection;
  QStringList history;
  bool lineHasFocus;
  bool historyHasFocus;
  qsizetype failures;
  // An answer line showed, unchanged since it was answered.
  bool answerShowing;
};

class WindowChecker {
 public:
  explicit WindowChecker(const pekano::testing::WindowFixture& f) : f_(f) {
    for (std::size_t index = 0; index < pekano::testing::kKeyCount; ++index) {
      QObject::connect(f.key(index), &QPushButton::clicked, f.key(index),
                       [this, index] { clickedKey_ = &pekano::kKeypadKeys[index]; });
    }
  }

  Before before() {
    clickedKey_ = nullptr;
    return {f_.line(),
            f_.edit()->cursorPosition(),
            f_.edit()->hasSelectedText(),
            f_.historyLines(),
            QApplication::focusWidget() == f_.edit(),
            QApplication::focusWidget() == f_.history(),
            f_.failures.size(),
            shownAnswer_ && f_.line() == *shownAnswer_};
  }

  // Returns what is wrong, or an empty text.
  QString check(const UserAction& action, const Before& before) {
    // The user may type into the history box; what the program records is checked until then.
    const bool keyAction =
        action.kind == UserAction::Kind::TypeText || action.kind == UserAction::Kind::PressKey;
    if (keyAction && before.historyHasFocus) historyEditedByTheUser_ = true;
    if (!f_.window->isVisible()) return {};
    const bool answering = answers(action, before);
    for (const auto& problem :
         {answeringIsAsTheEngineSays(answering, before),
          firstEditRecordsTheAnswer(answering, before), firstKeyAfterAnAnswerIsKept(action, before),
          historyHoldsShownAnswers(), statusMessageComesOnTime(), windowFitsItsControls(),
          captionIsTheProgramsOwn(), keysRideThePanel()}) {
      if (!problem.isEmpty()) return problem;
    }
    if (!f_.clock->running()) return keypadRestsWhereItsCommandSays();
    return {};
  }

  // Lets everything that is to happen by itself happen, then checks where the keypad rests.
  QString settle() {
    if (!f_.window->isVisible()) return {};
    clickedKey_ = nullptr;
    if (f_.ticksUntilStill(kLongestStill) < 0) return "still ticking after 200 ticks";
    const QString status = statusMessageComesOnTime();
    return status.isEmpty() ? keypadRestsWhereItsCommandSays() : status;
  }

 private:
  // Return and Enter in the line, and a click that reached ＝, answer.
  bool answers(const UserAction& action, const Before& before) const {
    if (clickedKey_ != nullptr && clickedKey_->action == pekano::KeyAction::Evaluate) return true;
    return action.kind == UserAction::Kind::PressKey && before.lineHasFocus &&
           (action.key == Qt::Key_Return || action.key == Qt::Key_Enter);
  }

  QString answeringIsAsTheEngineSays(bool answering, const Before& before) {
    if (!answering) return {};
    if (before.answerShowing) {
      if (f_.line() == before.line && f_.edit()->cursorPosition() == before.caret &&
          f_.historyLines() == before.history) {
        return {};
      }
      return "Return on an unchanged answer line changed it to " + f_.line().left(80);
    }
    const pekano::AnswerOutcome outcome = pekano::answerExpression(before.line.toStdU16String());
    QString expected = before.line;
    switch (outcome.kind) {
      case pekano::AnswerKind::Nothing:
        break;
      case pekano::AnswerKind::CheckFailed:
        statusDueAt_ = statusDueAt_.value_or(f_.clock->now() + kStatusDelay);
        expectedStatus_ = pekano::texts::kStatusCaptionStart + pekano::checkFailureMessage(outcome);
        break;
      case pekano::AnswerKind::Failed:
        expected = QString::fromStdU16String(outcome.expression);
        statusDueAt_.reset();
        if (f_.failures.size() != before.failures + 1) return "no failure reported";
        break;
      case pekano::AnswerKind::Answered:
        expected = QString::fromStdU16String(outcome.answerLine);
        statusDueAt_.reset();
        break;
    }
    if (f_.line() != expected) {
      return QStringLiteral("answering %1 left %2, not %3")
          .arg(before.line.left(80), f_.line().left(80), expected.left(80));
    }
    if (outcome.kind == pekano::AnswerKind::Answered) {
      shownAnswer_ = expected;
      shownAnswers_.insert(expected);
    }
    return {};
  }

  // The first edit of a shown answer line puts it into the history, once; nothing else adds to
  // the history. An edit may leave the line as it was: "=" typed after the answer line "=".
  QString firstEditRecordsTheAnswer(bool answering, const Before& before) {
    const QStringList history = f_.historyLines();
    if (historyEditedByTheUser_) {
      if (shownAnswer_ && f_.line() != *shownAnswer_) shownAnswer_.reset();
      return {};
    }
    if (before.answerShowing && !answering) {
      if (history == before.history + QStringList{*shownAnswer_}) {
        shownAnswer_.reset();
        return {};
      }
      // No edit, or the history cleared.
      const bool kept = history == before.history || history.isEmpty();
      if (kept && f_.line() == before.line) return {};
      return "the first edit of " + shownAnswer_->left(80) + " left the history at " +
             history.join(u'|').right(80);
    }
    if (shownAnswer_ && f_.line() != *shownAnswer_) shownAnswer_.reset();
    if (history == before.history || history.isEmpty()) return {};
    return "the history changed without a first edit: " + history.join(u'|').right(80);
  }

  // Keys typed at the end of a showing answer line follow its expression.
  QString firstKeyAfterAnAnswerIsKept(const UserAction& action, const Before& before) const {
    if (action.kind != UserAction::Kind::TypeText || !before.answerShowing ||
        !before.lineHasFocus || before.selection || before.caret != before.line.size()) {
      return {};
    }
    const QString expression = before.line.left(before.line.indexOf(u'='));
    // At the limit the line still takes the first key.
    const QString expected =
        (expression + action.text).left(std::max<qsizetype>(kLineLimit, expression.size() + 1));
    if (f_.line() == expected) return {};
    return QStringLiteral("typed %1 after %2, line is %3")
        .arg(action.text, before.line.left(80), f_.line().left(80));
  }

  QString historyHoldsShownAnswers() const {
    if (historyEditedByTheUser_) return {};
    for (const QString& line : f_.historyLines()) {
      if (!shownAnswers_.contains(line)) return "history holds " + line.left(80);
    }
    return {};
  }

  // An inserting key or Ｃ withdraws a message still to come; AC does not.
  QString statusMessageComesOnTime() {
    if (clickedKey_ != nullptr && (clickedKey_->action == pekano::KeyAction::Insert ||
                                   clickedKey_->action == pekano::KeyAction::DeleteBefore)) {
      statusDueAt_.reset();
    }
    if (!statusDueAt_ || f_.clock->now() < *statusDueAt_) return {};
    statusDueAt_.reset();
    if (f_.window->windowTitle() == expectedStatus_) return {};
    return "no status message " + QString::number(kStatusDelay) + " ms after a failed check";
  }

  // No control is cut off, no empty band is left at the right or the bottom, and the window is
  // the client area under the menu bar.
  QString windowFitsItsControls() const {
    const QRect client = f_.window->centralWidget()->rect();
    bool touchesRight = false;
    bool touchesBottom = false;
    for (const QWidget* control :
         {static_cast<QWidget*>(f_.edit()), static_cast<QWidget*>(f_.history()), f_.panel()}) {
      if (control->isHidden()) continue;
      const QRect place = control->geometry();
      if (!client.contains(place)) return "a control is cut off: " + control->objectName();
      touchesRight = touchesRight || place.right() == client.right();
      touchesBottom = touchesBottom || place.bottom() == client.bottom();
    }
    if (!touchesRight || !touchesBottom) return QStringLiteral("an empty band in the window");
    const QSize window(client.width(), client.height() + f_.menuBar()->height());
    if (f_.window->size() == window) return {};
    return QStringLiteral("window is %1x%2, its client area and menu bar %3x%4")
        .arg(f_.window->width())
        .arg(f_.window->height())
        .arg(window.width())
        .arg(window.height());
  }

  QString captionIsTheProgramsOwn() const {
    using namespace pekano::texts;
    const QString caption = f_.window->windowTitle();
    for (const QString& own : {kStartCaption, kPromptCaption, kWrongOrderCaption,
                               kEndsWithOperatorCaption, kPasteTooLongCaption}) {
      if (caption == own) return {};
    }
    // The messages that name a character that is not read, whichever character they name.
    for (const QString& message :
         {kBetweenNumbersMessage, kAfterNumberMessage, kBeforeNumberMessage}) {
      const QString before = kStatusCaptionStart + message.section(QStringLiteral("%1"), 0, 0);
      const QString after = message.section(QStringLiteral("%1"), 1);
      if (caption.size() > before.size() + after.size() && caption.startsWith(before) &&
          caption.endsWith(after)) {
        return {};
      }
    }
    return "caption " + caption;
  }

  // Once the panel is as high as a row's threshold, the row rides that far above its bottom
  // edge; until then its keys stay at the panel's top.
  QString keysRideThePanel() const {
    const QRect panel = f_.panel()->geometry();
    if (panel.x() != 0 || panel.width() != 550 || panel.height() < 29 || panel.height() > 131) {
      return QStringLiteral("panel at %1,%2 %3x%4")
          .arg(panel.x())
          .arg(panel.y())
          .arg(panel.width())
          .arg(panel.height());
    }
    for (std::size_t index = 0; index < pekano::testing::kKeyCount; ++index) {
      const int threshold = pekano::testing::designedThreshold(pekano::kKeypadKeys[index]);
      const int top = f_.key(index)->y();
      const int expected = panel.height() >= threshold ? panel.height() - threshold : 0;
      if (top != expected) {
        return QStringLiteral("%1 at %2 in a panel %3 high")
            .arg(QLatin1String(pekano::kKeypadKeys[index].objectName))
            .arg(top)
            .arg(panel.height());
      }
    }
    return {};
  }

  // Shut: behind the line, every key at its top. Open: wholly below the line and the history
  // box. (A keypad shut and opened again while the history is cleared can rest lower than that:
  // an opening only moves the panel down.)
  QString keypadRestsWhereItsCommandSays() const {
    const QRect panel = f_.panel()->geometry();
    const bool open = f_.command("toggleKeypadAction")->text() == pekano::texts::kHideKeypadCommand;
    if (!open) {
      bool keysAtTop = true;
      for (const QPushButton* key : f_.keys) keysAtTop = keysAtTop && key->y() == 0;
      if (panel == f_.edit()->geometry() && keysAtTop) return {};
      return QStringLiteral("shut keypad at rest at %1,%2 %3x%4")
          .arg(panel.x())
          .arg(panel.y())
          .arg(panel.width())
          .arg(panel.height());
    }
    int above = f_.edit()->geometry().bottom() + 1;
    if (!f_.history()->isHidden()) above = std::max(above, f_.history()->geometry().bottom() + 1);
    if (panel.y() >= above) return {};
    return QStringLiteral("open keypad at rest at top %1 under controls ending at %2")
        .arg(panel.y())
        .arg(above);
  }

  const pekano::testing::WindowFixture& f_;
  // The keypad key the last action clicked, if it reached one.
  const pekano::KeypadKey* clickedKey_ = nullptr;
  // The answer line showing, unchanged since it was answered.
  std::optional<QString> shownAnswer_;
  QSet<QString> shownAnswers_;
  std::optional<qint64> statusDueAt_;
  QString expectedStatus_;
  bool historyEditedByTheUser_ = false;
};

// Runs one sequence; returns false after printing what went wrong.
bool runSequence(std::uint64_t seed, long long& actionsLeft, bool verbose) {
  pekano::testing::WindowFixture f;
  QGuiApplication::clipboard()->setText(QString());
  if (!f.open()) {
    std::fprintf(stderr, "seed %llu: the window did not become active\n",
                 static_cast<unsigned long long>(seed));
    return false;
  }
  pekano::testing::ActionGenerator actions(seed);
  pekano::testing::WindowDriver driver(*f.window, f.failures, f.clock.get());
  WindowChecker checker(f);
  for (int step = 1; step <= kActionsPerSequence && actionsLeft != 0; ++step, --actionsLeft) {
    const UserAction action = actions.next();
    const Before before = checker.before();
    QString problem;
    try {
      driver.perform(action);
      problem = checker.check(action, before);
    } catch (const std::exception& error) {
      problem = QStringLiteral("exception left a handler: ") + error.what();
    } catch (...) {
      problem = QStringLiteral("exception left a handler");
    }
    if (verbose) {
      std::printf("%d %s -> %s\n", step, action.describe().c_str(),
                  pekano::testing::traceText(f.line()).c_str());
    }
    if (!problem.isEmpty()) {
      std::fprintf(stderr, "seed %llu, action %d (%s): %s\n", static_cast<unsigned long long>(seed),
                   step, action.describe().c_str(), qPrintable(problem));
      return false;
    }
    if (driver.windowClosed()) break;
  }
  const QString problem = checker.settle();
  if (problem.isEmpty()) return true;
  std::fprintf(stderr, "seed %llu, at the end: %s\n", static_cast<unsigned long long>(seed),
               qPrintable(problem));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  pekano::testing::dropSizeHintWarnings();
  const std::optional<Options> options = parseOptions(QApplication::arguments());
  if (!options) {
    std::fprintf(stderr,
                 "window_fuzz: a value is not a number, or an argument is left over; "
                 "see window_fuzz --help\n");
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  long long actionsLeft = options->actions;
  const long long limit = options->actions;
  std::uint64_t seed = options->seed;
  for (; actionsLeft != 0 && static_cast<double>(clock.elapsed()) < options->seconds * 1000;
       ++seed) {
    if (!runSequence(seed, actionsLeft, options->verbose)) return 1;
  }
  const long long done = limit < 0 ? -1 - actionsLeft : limit - actionsLeft;
  std::printf("window fuzz: %lld actions in %llu sequences (seeds %llu-%llu), %.1f s, no failure\n",
              done, static_cast<unsigned long long>(seed - options->seed),
              static_cast<unsigned long long>(options->seed),
              static_cast<unsigned long long>(seed - 1),
              static_cast<double>(clock.elapsed()) / 1000.0);
  return 0;
}
