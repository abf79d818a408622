// How long each user action takes in the real window, painting included, against the budget of a
// frame: 16 ms for lines up to 1,000 characters with up to 1,000 answers in the history, 33 ms for
// anything the window accepts (32,767-character lines, 65,535-character answer lines, a history
// of 100 of them). Every action goes in through Qt events, as a user's would, on the offscreen
// platform; the clock stops once the window has painted what the action changed. Each action
// runs several times per size and the median and the worst are printed as a Markdown table.
//
// frame_bench --help lists its options.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/offscreen_application.h"
#include "tests/ui/window_fixture.h"
#include "ui/expression_line.h"

namespace {

// The wall clock is what the user waits for. On a machine shared with other work it also counts
// the time the program waited for a core; the thread's CPU time leaves that out.
bool useCpuClock = false;
// Prints every run's figure beside the median and the worst.
bool verbose = false;

double nowMs() {
  timespec now{};
  clock_gettime(useCpuClock ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Counts the paint events of every widget, so that waiting for the paint knows when it is over.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The window as the tests make it, and its controls, found by their object names as a user's
// tools would. Its timers tick only when the benchmark moves the fixture's clock on, so that a
// slide step is timed alone and never lands inside another action.
struct Window {
  pekano::testing::WindowFixture f;
  PaintCounter paintCounter;
  QLineEdit* line = nullptr;
  QPlainTextEdit* history = nullptr;
  QMenuBar* menuBar = nullptr;

  Window() {
    qApp->installEventFilter(&paintCounter);
    if (!f.open(pekano::testing::WindowFixture::Wait::UntilExposed)) {
      qFatal("the window was not shown");
    }
    line = f.edit();
    history = f.history();
    menuBar = f.menuBar();
    settle();
  }
  ~Window() {
    qApp->removeEventFilter(&paintCounter);
    // None of the lines here fails; a failure is recorded instead of opening a modal box.
    for (const QString& text : f.failures) {
      std::fprintf(stderr, "frame_bench: unexpected failure: %s\n", qPrintable(text.left(80)));
    }
  }

  // Delivers what the action left posted (layout requests, the update request that paints)
  // until a round paints nothing more.
  void settle() {
    for (;;) {
      const int before = paintCounter.paints;
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      if (paintCounter.paints == before) return;
    }
  }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(line, static_cast<Qt::Key>(key), modifiers);
  }
  void menu(const char* name) {
    QAction* action = f.find<QAction>(name);
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier,
                      menuBar->actionGeometry(action).center());
  }
  void click(const char* keyName) {
    QTest::mouseClick(f.find<QPushButton>(keyName), Qt::LeftButton);
  }

  // Puts the text in an empty line, the caret at its end, recording a showing answer first.
  void setLine(const QString& text) {
    f.find<QAction>("clearLineAction")->trigger();
    line->insert(text);
    line->setFocus();
    line->end(false);
    settle();
  }

  // Slides the keypad open or shut without timing it.
  void slideKeypad() {
    menu("toggleKeypadAction");
    while (f.clock->nextTick()) {
    }
    settle();
  }
};

// A lone number is answered as itself: 32,767 characters of "0.99…9" give a 65,535-character
// answer line. (A run of nines that long would be beyond the double range, and fail.)
QString loneNumber(int length) {
  return QStringLiteral("0.") + QString(length - 2, u'9');
}

// A sum of the given length that ends in a digit.
QString sum(int length) {
  QString text = QString("12+").repeated(length / 3 + 1).left(length);
  while (!text.back().isDigit()) text.chop(1);
  while (text.size() < length) text.append(u'1');
  return text;
}

struct Size {
  const char* name;
  int lineLength;      // the line the actions work on
  int historyAnswers;  // answers in the history before the first action
  int historyLength;   // the length of the expression each of them answered
  int budgetMs;
};

constexpr int kAnyLineBudgetMs = 33;

constexpr Size kSizes[] = {
    {"short", 12, 0, 0, 16},
    {"1k", 1000, 1000, 1000, 16},
    {"longest", pekano::ExpressionLine::kTypingLimit, 100, pekano::ExpressionLine::kTypingLimit,
     kAnyLineBudgetMs},
};

struct Row {
  std::string action;
  std::string size;
  int budgetMs;
  std::vector<double> ms;

  double median() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }
  double worst() const { return *std::max_element(ms.begin(), ms.end()); }
};

class FrameBench {
 public:
  FrameBench(int runs, QString filter) : runs_(runs), filter_(std::move(filter)) {}

  void run(const Size& size) {
    size_ = &size;
    Window w;
    if (size.historyAnswers > 0) {
      // Recording an answer costs the same whatever the history holds: this row is shown
      // beside the same action with the history full.
      const QString full = sum(size.lineLength);
      time(
          kEmptyHistoryRecording,
          [&] {
            w.f.find<QAction>("clearHistoryAction")->trigger();
            w.setLine(full);
            w.key(Qt::Key_Return);
          },
          [&] { w.key(Qt::Key_1); }, w);
      w.f.find<QAction>("clearHistoryAction")->trigger();
      if (!rows_.empty() && rows_.back().action == kEmptyHistoryRecording) {
        emptyHistoryRecording_ = std::move(rows_.back());
        rows_.pop_back();
      }
    }
    std::fprintf(stderr, "%s: filling the history with %d answers...\n", size.name,
                 size.historyAnswers);
    QElapsedTimer fill;
    fill.start();
    fillHistory(w, size);
    std::fprintf(stderr, "%s: filled in %.1f s\n", size.name,
                 static_cast<double>(fill.elapsed()) / 1000.0);
    runLineActions(w, size.lineLength);
    runRecallActions(w, size.lineLength);
    runKeypadActions(w, size.lineLength);
    runMenuActions(w, size.lineLength);
    runHistoryActions(w);
    runClearHistory(w, size);
  }

  const std::vector<Row>& rows() const { return rows_; }

 private:
  static void fillHistory(Window& w, const Size& size) {
    if (size.historyAnswers == 0) return;
    const QString expression = loneNumber(size.historyLength);
    QAction* clear = w.f.find<QAction>("clearLineAction");
    for (int answer = 0; answer < size.historyAnswers; ++answer) {
      w.line->insert(expression);
      w.key(Qt::Key_Return);
      clear->trigger();  // records the answer
      if (answer % 50 == 0) w.settle();
    }
    w.settle();
  }

  // Times the action once per run, each after its own untimed setup. An action that leaves a
  // line of any length has the budget of the longest sizes.
  // Returns false when the filter leaves the action out.
  bool time(const std::string& action, const std::function<void()>& setup,
            const std::function<void()>& act, Window& w, int budgetMs = 0) {
    if (!filter_.isEmpty() && !QString::fromStdString(action).contains(filter_)) return false;
    Row row{action, size_->name, budgetMs > 0 ? budgetMs : size_->budgetMs, {}};
    for (int run = 0; run < runs_; ++run) {
      setup();
      w.settle();
      const double start = nowMs();
      act();
      w.settle();
      row.ms.push_back(nowMs() - start);
    }
    report(row);
    rows_.push_back(std::move(row));
    return true;
  }

  static void report(const Row& row) {
    std::fprintf(stderr, "  %-44s %-8s median %7.2f ms, worst %7.2f ms", row.action.c_str(),
                 row.size.c_str(), row.median(), row.worst());
    if (verbose) {
      for (const double ms : row.ms) std::fprintf(stderr, " %.1f", ms);
    }
    std::fprintf(stderr, "\n");
  }

  void runLineActions(Window& w, int length) {
    const QString shorter = sum(length - 1);
    const QString full = sum(length);
    const auto setShorter = [&] { w.setLine(shorter); };
    const auto typeOne = [&] { w.key(Qt::Key_1); };
    time("a key at the end of the line", setShorter, typeOne, w);
    time(
        "a key at the start of the line",
        [&] {
          w.setLine(shorter);
          w.key(Qt::Key_Home);
        },
        [&] { w.key(Qt::Key_1); }, w);
    time(
        "Backspace at the end of the line", [&] { w.setLine(full); },
        [&] { w.key(Qt::Key_Backspace); }, w);
    const auto setFull = [&] { w.setLine(full); };
    const auto pressReturn = [&] { w.key(Qt::Key_Return); };
    time("Return", setFull, pressReturn, w);
    time(
        "the first key after an answer (records it)",
        [&] {
          w.setLine(full);
          w.key(Qt::Key_Return);
        },
        [&] { w.key(Qt::Key_1); }, w);
    if (emptyHistoryRecording_) {
      rows_.push_back(std::move(*emptyHistoryRecording_));
      emptyHistoryRecording_.reset();
    }
    time(
        "Return again on an answer line",
        [&] {
          w.setLine(full);
          w.key(Qt::Key_Return);
        },
        [&] { w.key(Qt::Key_Return); }, w);
    time(
        "Ctrl+V of a line as long",
        [&] {
          w.setLine({});
          QGuiApplication::clipboard()->setText(full);
        },
        [&] { w.key(Qt::Key_V, Qt::ControlModifier); }, w);
  }

  // Up and Down, each putting an expression as long as the line in place of another line.
  void runRecallActions(Window& w, int length) {
    const QString draft = sum(length - 1);
    const QString older = sum(length);
    const QString newer = QString(older).replace(0, 1, u'3');
    for (const QString& expression : {older, newer}) {
      w.setLine(expression);
      w.key(Qt::Key_Return);
    }
    const auto setDraft = [&] { w.setLine(draft); };
    const auto pressUp = [&] { w.key(Qt::Key_Up); };
    time("Up: the expression before", setDraft, pressUp, w);
    time(
        "Down: the expression after",
        [&] {
          w.setLine(draft);
          w.key(Qt::Key_Up);
          w.key(Qt::Key_Up);
        },
        [&] { w.key(Qt::Key_Down); }, w);
    time(
        "Up: the expression of an answer line (records it)",
        [&] {
          w.setLine(newer);
          w.key(Qt::Key_Return);
        },
        [&] { w.key(Qt::Key_Up); }, w);
  }

  void runKeypadActions(Window& w, int length) {
    const QString shorter = sum(length - 1);
    const QString full = sum(length);
    w.slideKeypad();
    time(
        "keypad: a digit at the end of the line", [&] { w.setLine(shorter); },
        [&] { w.click("key1"); }, w);
    time(
        "keypad: Ｃ at the end of the line", [&] { w.setLine(full); },
        [&] { w.click("keyDeleteBefore"); }, w);
    const auto setFull = [&] { w.setLine(full); };
    const auto clickEquals = [&] { w.click("keyEquals"); };
    time("keypad: ＝", setFull, clickEquals, w);
    w.slideKeypad();
    // Every step of an opening and of a closing, with the history as it is.
    for (const char* action : {"slide step: opening", "slide step: closing"}) {
      Row row{action, size_->name, size_->budgetMs, {}};
      w.menu("toggleKeypadAction");
      w.settle();
      for (;;) {
        const double start = nowMs();
        if (!w.f.clock->nextTick()) break;
        w.settle();
        row.ms.push_back(nowMs() - start);
      }
      report(row);
      rows_.push_back(std::move(row));
    }
  }

  void runMenuActions(Window& w, int length) {
    const QString full = sum(length);
    time(
        "menu: 式の消去 on an answer (records it)",
        [&] {
          w.setLine(full);
          w.key(Qt::Key_Return);
        },
        [&] { w.menu("clearLineAction"); }, w);
    time(
        "menu: 答えのコピー",
        [&] {
          w.setLine(full);
          w.key(Qt::Key_Return);
        },
        [&] { w.menu("copyAnswerAction"); }, w);
    time(
        "menu: 式の貼り付け of a line as long",
        [&] {
          w.setLine({});
          QGuiApplication::clipboard()->setText(full);
        },
        [&] { w.menu("pasteAction"); }, w);
    if (length == pekano::ExpressionLine::kTypingLimit) {
      // The line refuses it whole, and the caption says so.
      time(
          "menu: 式の貼り付け of 1 MB",
          [&] {
            w.setLine({});
            QGuiApplication::clipboard()->setText(QString("12+").repeated(350'000));
          },
          [&] { w.menu("pasteAction"); }, w);
    }
    // The command alone; each run turns the slide the other way.
    const bool toggled = time(
        "menu: キーボードの表示 / 非表示", [&] { w.f.clock->nextTick(); },
        [&] { w.menu("toggleKeypadAction"); }, w);
    while (w.f.clock->nextTick()) {
    }
    if (toggled && runs_ % 2 == 1) w.slideKeypad();  // shut again
  }

  void runHistoryActions(Window& w) {
    if (w.history->isHidden()) return;
    QScrollBar* scroll = w.history->verticalScrollBar();
    int run = 0;
    // Each run lands somewhere new in the history, where nothing has been shown yet.
    const auto somewhereNew = [&] {
      scroll->setValue(scroll->maximum() / (runs_ + 1) * (++run));
      w.history->setFocus();
    };
    time(
        "history: Page Down", somewhereNew, [&] { QTest::keyClick(w.history, Qt::Key_PageDown); },
        w);
    time(
        "history: Ctrl+Home", somewhereNew,
        [&] { QTest::keyClick(w.history, Qt::Key_Home, Qt::ControlModifier); }, w);
    time(
        "history: a click", somewhereNew,
        [&] { QTest::mouseClick(w.history->viewport(), Qt::LeftButton, {}, QPoint(100, 20)); }, w);
    time(
        "history: a key typed into an answer", somewhereNew,
        [&] {
          QTest::mouseClick(w.history->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
          QTest::keyClick(w.history, Qt::Key_5);
        },
        w);
    time(
        "history: Ctrl+A, Ctrl+C", somewhereNew,
        [&] {
          QTest::keyClick(w.history, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(w.history, Qt::Key_C, Qt::ControlModifier);
        },
        w);
    // The line keeps what it can hold of the whole history.
    time(
        "menu: 式の貼り付け of the whole history (33 ms)",
        [&] {
          w.history->setFocus();
          QTest::keyClick(w.history, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(w.history, Qt::Key_C, Qt::ControlModifier);
          w.setLine({});
        },
        [&] { w.menu("pasteAction"); }, w, kAnyLineBudgetMs);
    w.line->setFocus();
  }

  void runClearHistory(Window& w, const Size& size) {
    if (size.historyAnswers == 0) return;
    // The history is filled anew for each run; a few runs are enough.
    const int saved = runs_;
    runs_ = std::min(runs_, 3);
    bool first = true;
    time(
        "menu: 履歴の消去",
        [&] {
          if (!first) fillHistory(w, size);
          first = false;
        },
        [&] { w.menu("clearHistoryAction"); }, w);
    runs_ = saved;
  }

  int runs_;
  QString filter_;
  static constexpr const char* kEmptyHistoryRecording =
      "the first key after an answer, the history empty";

  const Size* size_ = nullptr;
  std::vector<Row> rows_;
  std::optional<Row> emptyHistoryRecording_;
};

std::string cell(const Row* row) {
  if (row == nullptr) return "";
  char text[64];
  const bool over = row->worst() > row->budgetMs;
  std::snprintf(text, sizeof text, "%.1f / %.1f%s", row->median(), row->worst(), over ? " ✗" : "");
  return text;
}

// One line per action, one column per size: the median and the worst of the runs in ms.
void printTable(const std::vector<Row>& rows, const std::vector<const Size*>& sizes) {
  // A row only some sizes have goes after the row before it in theirs.
  std::vector<std::string> actions;
  std::string previousSize;
  auto next = actions.begin();
  for (const Row& row : rows) {
    if (row.size != previousSize) next = actions.begin();
    previousSize = row.size;
    auto found = std::find(actions.begin(), actions.end(), row.action);
    if (found == actions.end()) found = actions.insert(next, row.action);
    next = found + 1;
  }
  std::printf("| action |");
  for (const Size* size : sizes) std::printf(" %s (%d ms) |", size->name, size->budgetMs);
  std::printf("\n|---|");
  for (size_t i = 0; i < sizes.size(); ++i) std::printf("---|");
  std::printf("\n");
  for (const std::string& action : actions) {
    std::printf("| %s |", action.c_str());
    for (const Size* size : sizes) {
      const Row* found = nullptr;
      for (const Row& row : rows) {
        if (row.action == action && row.size == size->name) found = &row;
      }
      std::printf(" %s |", cell(found).c_str());
    }
    std::printf("\n");
  }
}

struct Options {
  int runs = 7;
  QString filter;
  std::vector<const Size*> sizes;
};

// Reads the benchmark's options; a value it does not know stops it with the help text.
Options parseOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Times every user action in the window against a frame's budget."));
  parser.addHelpOption();
  const QCommandLineOption runsOption("runs", "Times each action N times (7).", "N", "7");
  const QCommandLineOption sizeOption("size", "Only this size: short, 1k or longest; repeatable.",
                                      "size");
  const QCommandLineOption filterOption("filter", "Only the actions whose name holds TEXT.",
                                        "TEXT");
  const QCommandLineOption clockOption("clock", "wall (the default) or cpu.", "wall|cpu", "wall");
  const QCommandLineOption verboseOption("verbose", "Prints every run's figure too.");
  parser.addOptions({runsOption, sizeOption, filterOption, clockOption, verboseOption});
  parser.process(arguments);
  const auto fail = [&parser](const QString& problem) {
    std::fprintf(stderr, "frame_bench: %s\n\n%s", qPrintable(problem),
                 qPrintable(parser.helpText()));
    std::exit(2);
  };
  if (!parser.positionalArguments().isEmpty()) fail(QStringLiteral("no arguments are taken"));
  Options options;
  bool ok = false;
  options.runs = parser.value(runsOption).toInt(&ok);
  if (!ok || options.runs < 1) fail(QStringLiteral("--runs takes a whole number from 1"));
  const QString clock = parser.value(clockOption);
  if (clock != u"wall" && clock != u"cpu") fail(QStringLiteral("--clock is wall or cpu"));
  useCpuClock = clock == u"cpu";
  verbose = parser.isSet(verboseOption);
  options.filter = parser.value(filterOption);
  for (const QString& name : parser.values(sizeOption)) {
    const auto size =
        std::find_if(std::begin(kSizes), std::end(kSizes),
                     [&name](const Size& known) { return name == QLatin1String(known.name); });
    if (size == std::end(kSizes)) fail(QStringLiteral("no size named ") + name);
    options.sizes.push_back(&*size);
  }
  if (options.sizes.empty()) {
    for (const Size& size : kSizes) options.sizes.push_back(&size);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const pekano::testing::OffscreenApplication application(argv[0]);
  // The application is given no arguments (they are all the benchmark's), so they are read here.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const Options options = parseOptions(arguments);
  const int runs = options.runs;
  const QString& filter = options.filter;
  const std::vector<const Size*>& sizes = options.sizes;

  FrameBench bench(runs, filter);
  for (const Size* size : sizes) bench.run(*size);
  std::printf(
      "\nmedian / worst of %d runs in ms (%s clock); ✗ where the worst is over the budget\n\n",
      runs, useCpuClock ? "the thread's CPU" : "wall");
  printTable(bench.rows(), sizes);
  return 0;
}
