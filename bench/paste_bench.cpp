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

#include "tests/ui/offscreen_application.h"
#include "tests/ui/window_fixture.h"

namespace {

// The window as the tests make it, shown; a failure would be recorded, not shown in a box.
struct Window {
  pekano::testing::WindowFixture f;
  QLineEdit* line = nullptr;
  QAction* paste = nullptr;
  QAction* clear = nullptr;

  Window() {
    if (!f.open(pekano::testing::WindowFixture::Wait::UntilExposed)) {
      qFatal("the window was not shown");
    }
    line = f.edit();
    paste = f.command("pasteAction");
    clear = f.command("clearLineAction");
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
  const pekano::testing::OffscreenApplication application(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
