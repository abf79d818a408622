// Time of a hostile paste in the real window on the offscreen platform: 1 MB of text pasted
// through the menu command (refused whole, being longer than the line's 32,767 characters, with
// the status message that says so), and a Return on a full line. Both must stay within a frame
// or two for the window to keep answering.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <memory>

#include "tests/ui/offscreen_messages.h"
#include "ui/calculator_window.h"

namespace {

struct Window {
  pekano::CalculatorWindow window;
  QLineEdit* line = window.findChild<QLineEdit*>(QStringLiteral("expressionLine"));
  QAction* paste = window.findChild<QAction*>(QStringLiteral("pasteAction"));
  QAction* clear = window.findChild<QAction*>(QStringLiteral("clearLineAction"));

  Window() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window was not shown");
  }
};

void pasteOneMegabyte(benchmark::State& state) {
  Window w;
  QGuiApplication::clipboard()->setText(QString("12+").repeated(350'000));
  for (auto _ : state) {
    w.paste->trigger();
    QCoreApplication::processEvents();
    state.PauseTiming();
    w.clear->trigger();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["kept"] = static_cast<double>(w.line->text().size());
}
BENCHMARK(pasteOneMegabyte)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void returnOnAFullLine(benchmark::State& state) {
  Window w;
  const QString line = QString("12+").repeated(10'922) + "1";  // 32,767 characters
  for (auto _ : state) {
    state.PauseTiming();
    w.clear->trigger();
    w.line->insert(line);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QTest::keyClick(w.line, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(returnOnAFullLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  pekano::testing::keepOnlyWarnings();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
