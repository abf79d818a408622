// Time of one answer command (normalisation and checks, bracket groups, flat reduction) per
// line, on typical lines and on long pasted lines of every shape at 1,000, 4,000 and 32,767
// characters. After the runs a table gives each shape's times and the 32,767-over-4,000 ratio:
// about 8 when the cost grows linearly, 64 when it grows with the square of the length.
//
// Each benchmark is repeated and the table takes the fastest repetition: other work on the
// machine only ever adds time, so the minimum is the steadiest measure of the command's own cost.
// The sizes of one shape run one after the other, so that the ratio compares times taken under
// the same conditions (the speed of this virtual machine drifts over minutes).
#include <benchmark/benchmark.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/answer.h"
#include "tests/shared/line_shapes.h"

namespace {

using pekano::Text;

constexpr int kSizes[] = {1000, 4000, 32767};
constexpr int kRepetitions = 5;
constexpr double kFrameMilliseconds = 16;  // one frame at 60 Hz
constexpr double kMaxRatio = 12;           // time at 32,767 over time at 4,000

// "ok", "status" or "fail", so that a shape that stops early is seen in the output.
const char* outcomeLabel(const Text& line) {
  switch (pekano::answerExpression(line).kind) {
    case pekano::AnswerKind::Nothing:
    case pekano::AnswerKind::Answered:
      break;
    case pekano::AnswerKind::CheckFailed:
      return "status";
    case pekano::AnswerKind::Failed:
      return "fail";
  }
  return "ok";
}

void answerCommand(benchmark::State& state, const Text& line) {
  state.SetLabel(outcomeLabel(line));
  for (auto _ : state) {
    pekano::AnswerOutcome outcome = pekano::answerExpression(line);
    benchmark::DoNotOptimize(outcome);
  }
}

double toMilliseconds(double time, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return time / 1e6;
    case benchmark::kMicrosecond:
      return time / 1e3;
    case benchmark::kMillisecond:
      return time;
    case benchmark::kSecond:
      return time * 1e3;
  }
  return time;
}

// The console report as usual, and every run's time kept for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A single run (when repetitions are turned off on the command line) or the minimum.
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool minimum = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (!single && !minimum) continue;
      milliseconds_[run.run_name.function_name] =
          toMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
    }
  }

  void printTable() const {
    std::printf("\nFastest of the repetitions, microseconds per typical line:\n");
    for (const pekano::shapes::TypicalLine& typical : pekano::shapes::typicalLines()) {
      const auto found = milliseconds_.find(typicalName(typical.name));
      if (found == milliseconds_.end()) continue;
      std::printf("%-18s %12.2f\n", typical.name.c_str(), found->second * 1000);
    }
    std::printf("\nFastest of the repetitions, milliseconds per line:\n");
    std::printf("%-18s %12s %12s %12s %8s\n", "shape", "1,000", "4,000", "32,767", "ratio");
    std::printf(
        "(a frame is %.0f ms; linear growth gives a ratio near 8, the goal is at most %.0f)\n",
        kFrameMilliseconds, kMaxRatio);
    for (const pekano::shapes::Shape& shape : pekano::shapes::sizedShapes()) {
      double times[3] = {-1, -1, -1};
      for (int i = 0; i < 3; ++i) {
        const auto found = milliseconds_.find(sizedName(shape.name, kSizes[i]));
        if (found != milliseconds_.end()) times[i] = found->second;
      }
      if (times[0] < 0 && times[1] < 0 && times[2] < 0) continue;  // filtered out
      const double ratio = times[1] > 0 ? times[2] / times[1] : 0.0;
      const bool measured = times[1] > 0 && times[2] > 0;
      const bool fast = times[2] < kFrameMilliseconds && ratio <= kMaxRatio;
      std::printf("%-18s %12.3f %12.3f %12.3f %8.1f %s\n", shape.name.c_str(), times[0], times[1],
                  times[2], ratio,
                  !measured ? ""
                  : fast    ? "ok"
                            : "TOO SLOW");
    }
  }

  static std::string typicalName(const std::string& name) { return "typical/" + name; }

  static std::string sizedName(const std::string& shape, int size) {
    return "answer/" + shape + "/" + std::to_string(size);
  }

 private:
  std::map<std::string, double> milliseconds_;
};

double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

void repeated(benchmark::internal::Benchmark* benchmark, benchmark::TimeUnit unit) {
  benchmark->Unit(unit)->Repetitions(kRepetitions)->ComputeStatistics("min", fastest);
}

void registerBenchmarks() {
  for (const pekano::shapes::TypicalLine& typical : pekano::shapes::typicalLines()) {
    repeated(benchmark::RegisterBenchmark(TableReporter::typicalName(typical.name).c_str(),
                                          answerCommand, typical.line),
             benchmark::kMicrosecond);
  }
  for (const pekano::shapes::Shape& shape : pekano::shapes::sizedShapes()) {
    for (const int size : kSizes) {
      repeated(benchmark::RegisterBenchmark(TableReporter::sizedName(shape.name, size).c_str(),
                                            answerCommand, shape.make(size)),
               benchmark::kMillisecond);
    }
  }
}

}  // namespace

// glibc hands freed memory at the top of the heap back to the kernel once it passes a threshold
// that moves with the largest blocks freed so far, so whether a long line's command pays for
// fresh pages (page faults, costly on a virtual machine) depends on which benchmark ran before
// it. Pinning the thresholds gives every benchmark the same warm heap, and the table measures
// the engine's own work; without this, a 32,767-character line takes up to about 1.5 ms more.
void keepTheHeapWarm() {
#ifdef __GLIBC__
  constexpr int kBytes = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kBytes);
  mallopt(M_TRIM_THRESHOLD, kBytes);
#endif
}

int main(int argc, char** argv) {
  if (std::getenv("PEKANO_BENCH_COLD_HEAP") == nullptr) keepTheHeapWarm();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerBenchmarks();
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printTable();
  benchmark::Shutdown();
  return 0;
}
