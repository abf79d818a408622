// Drives the window with seeded random user actions and checks, after every action, what must
// always hold: nothing escapes a handler, the window fits its controls, the caption is one of
// the program's four, every history line is an answer that was shown, the first key after an
// answer is kept, the timer runs only while a slide or a status message is pending, and the
// keypad stays within its designed range.
//   window_fuzz [--seconds S] [--actions N] [--seed K] [--verbose]
// Sequences of 60 actions, seeded K, K+1, ...; stops after S seconds (default 20) or N actions.
// A failure prints the seed of its sequence: `window_fuzz --seed <seed> --actions 60` replays it.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "tests/ui/user_actions.h"
#include "tests/ui/window_fixture.h"
#include "ui/texts.h"

namespace {

using pekano::CalculatorWindow;
using pekano::testing::UserAction;
using Mode = CalculatorWindow::Mode;

constexpr int kActionsPerSequence = 60;
constexpr int kLineLimit = 32767;

struct Options {
  bool verbose = false;
  double seconds = 20;
  long long actions = -1;
  std::uint64_t seed = 1;
};

std::optional<Options> parseOptions(const QStringList& arguments) {
  Options options;
  QStringList rest = arguments;
  options.verbose = rest.removeAll(QStringLiteral("--verbose")) > 0;
  for (qsizetype i = 1; i + 1 < rest.size(); i += 2) {
    bool ok = false;
    const QString& value = rest[i + 1];
    if (rest[i] == "--seconds") {
      options.seconds = value.toDouble(&ok);
    } else if (rest[i] == "--actions") {
      options.actions = value.toLongLong(&ok);
    } else if (rest[i] == "--seed") {
      options.seed = value.toULongLong(&ok);
    }
    if (!ok) return std::nullopt;
  }
  if (rest.size() % 2 == 0) return std::nullopt;
  return options;
}

// The state one action starts from, for the checks that compare before and after.
struct Before {
  Mode mode;
  QString line;
  int caret;
  bool selection;
  bool lineHasFocus;
  bool historyHasFocus;
};

class WindowChecker {
 public:
  explicit WindowChecker(CalculatorWindow& window, const pekano::testing::WindowFixture& f)
      : window_(window), f_(f) {}

  Before before() const {
    return {window_.mode(),
            f_.line(),
            f_.edit()->cursorPosition(),
            f_.edit()->hasSelectedText(),
            QApplication::focusWidget() == f_.edit(),
            QApplication::focusWidget() == f_.history()};
  }

  // Returns what is wrong, or an empty text.
  QString check(const UserAction& action, const Before& before) {
    if (window_.mode() == Mode::AnswerShowing) shownAnswers_.insert(window_.lastAnswerLine());
    // The user may type into the history box; what the program records is checked until then.
    const bool keyAction =
        action.kind == UserAction::Kind::TypeText || action.kind == UserAction::Kind::PressKey;
    if (keyAction && before.historyHasFocus) historyEditedByTheUser_ = true;
    if (!window_.isVisible()) return {};
    for (const auto& problem :
         {windowFitsItsControls(), captionIsTheProgramsOwn(), historyHoldsShownAnswers(),
          firstKeyAfterAnAnswerIsKept(action, before), timerRunsOnlyWhilePending(),
          keypadStaysInItsRange()}) {
      if (!problem.isEmpty()) return problem;
    }
    return {};
  }

 private:
  QString windowFitsItsControls() const {
    int right = 0;
    int bottom = 0;
    for (const QWidget* control :
         {static_cast<QWidget*>(f_.edit()), static_cast<QWidget*>(f_.history()), f_.panel()}) {
      if (control->isHidden()) continue;
      right = std::max(right, control->geometry().right() + 1);
      bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    const QSize expected(right, bottom + f_.menuBar()->height());
    if (window_.size() == expected) return {};
    return QStringLiteral("window is %1x%2, its controls and menu bar %3x%4")
        .arg(window_.width())
        .arg(window_.height())
        .arg(expected.width())
        .arg(expected.height());
  }

  QString captionIsTheProgramsOwn() const {
    using namespace pekano::texts;
    const QString caption = window_.windowTitle();
    for (const QString& own :
         {kStartCaption, kPromptCaption, kWrongOrderCaption, kEndsWithOperatorCaption}) {
      if (caption == own) return {};
    }
    return "caption " + caption;
  }

  QString historyHoldsShownAnswers() const {
    if (historyEditedByTheUser_) return {};
    const QString text = f_.history()->toPlainText();
    if (text.isEmpty()) return {};
    for (const QString& line : text.split(u'\n')) {
      if (!shownAnswers_.contains(line)) return "history holds " + line.left(80);
    }
    return {};
  }

  // Keys typed at the end of a showing answer line follow its expression.
  QString firstKeyAfterAnAnswerIsKept(const UserAction& action, const Before& before) const {
    if (action.kind != UserAction::Kind::TypeText || before.mode != Mode::AnswerShowing ||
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

  QString timerRunsOnlyWhilePending() const {
    const bool sliding =
        window_.mode() == Mode::KeypadOpening || window_.mode() == Mode::KeypadClosing;
    const bool pending = sliding || (window_.mode() == Mode::Idle && window_.statusPending());
    const bool active = window_.findChild<QTimer*>(QStringLiteral("stepTimer"))->isActive();
    if (active == pending) return {};
    return QStringLiteral("timer %1 in mode %2, status %3")
        .arg(active ? "runs" : "stopped")
        .arg(static_cast<int>(window_.mode()))
        .arg(window_.statusPending() ? "pending" : "none");
  }

  QString keypadStaysInItsRange() const {
    const QRect panel = f_.panel()->geometry();
    // The panel opens under the line and the history box, a slide step past them at most.
    const bool panelInRange = panel.x() == 0 && panel.width() == 550 && panel.y() >= 0 &&
                              panel.y() <= 29 + 72 + 2 && panel.height() >= 29 &&
                              panel.height() <= 131;
    if (!panelInRange)
      return QStringLiteral("panel at %1,%2 %3x%4")
          .arg(panel.x())
          .arg(panel.y())
          .arg(panel.width())
          .arg(panel.height());
    for (const char* name : pekano::testing::kKeyNames) {
      const QRect key = f_.key(name)->geometry();
      if (key.y() < 0 || key.height() != 25 || key.bottom() >= std::max(panel.height(), 25)) {
        return QStringLiteral("%1 at %2,%3 in a panel %4 high")
            .arg(name)
            .arg(key.x())
            .arg(key.y())
            .arg(panel.height());
      }
    }
    return {};
  }

  CalculatorWindow& window_;
  const pekano::testing::WindowFixture& f_;
  QSet<QString> shownAnswers_;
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
  pekano::testing::WindowDriver driver(*f.window, f.failures);
  WindowChecker checker(*f.window, f);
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
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  pekano::testing::dropSizeHintWarnings();
  const std::optional<Options> options = parseOptions(QApplication::arguments());
  if (!options) {
    std::fprintf(stderr, "usage: window_fuzz [--seconds S] [--actions N] [--seed K]\n");
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  long long actionsLeft = options->actions;
  const long long limit = options->actions;
  std::uint64_t seed = options->seed;
  for (; actionsLeft != 0 && clock.elapsed() < options->seconds * 1000; ++seed) {
    if (!runSequence(seed, actionsLeft, options->verbose)) return 1;
  }
  const long long done = limit < 0 ? -1 - actionsLeft : limit - actionsLeft;
  std::printf("window fuzz: %lld actions in %llu sequences (seeds %llu-%llu), %.1f s, no failure\n",
              done, static_cast<unsigned long long>(seed - options->seed),
              static_cast<unsigned long long>(options->seed),
              static_cast<unsigned long long>(seed - 1), clock.elapsed() / 1000.0);
  return 0;
}
