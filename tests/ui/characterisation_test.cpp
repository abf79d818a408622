// Characterisation traces: seeded sequences of user actions on the window, with what a user
// observes after each, compared with the traces kept in tests/ui/traces. They pin the window's
// whole behaviour, so that a change of the code's shape is seen to change nothing. Where a change
// of behaviour is meant, regenerate them with PEKANO_UPDATE_TRACES=1, check with
// tests/ui/trace_changes.py that only the sequences of the meant kinds changed, and say which and
// why in the commit.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <memory>

#include "tests/ui/user_actions.h"
#include "tests/ui/window_fixture.h"

namespace {

using pekano::testing::ActionGenerator;
using pekano::testing::Observation;
using pekano::testing::WindowDriver;

constexpr int kSequences = 200;
constexpr int kActionsPerSequence = 60;
constexpr int kSequencesPerFile = 25;

// The first observation in full; after each action only what changed.
std::string changes(const Observation& before, const Observation& after) {
  std::string out;
  for (const auto& [name, value] : after) {
    const bool same =
        std::find(before.begin(), before.end(), std::pair(name, value)) != before.end();
    if (!same || name == "failure") out += ' ' + name + '=' + value;
  }
  return out;
}

std::string traceOfSequence(int sequence) {
  QStringList failures;
  QGuiApplication::clipboard()->setText(QString());
  auto window = std::make_unique<pekano::CalculatorWindow>(
      std::make_unique<pekano::testing::RecordingReporter>(failures));
  WindowDriver driver(*window, failures);
  window->show();
  if (!QTest::qWaitForWindowActive(window.get())) return "window did not become active\n";

  std::string trace = "== sequence " + std::to_string(sequence) + '\n';
  Observation seen = driver.observe();
  trace += "start" + changes({}, seen) + '\n';
  ActionGenerator actions(static_cast<std::uint64_t>(sequence));
  for (int step = 1; step <= kActionsPerSequence && !driver.windowClosed(); ++step) {
    const pekano::testing::UserAction action = actions.next();
    driver.perform(action);
    const Observation now = driver.observe();
    trace += std::to_string(step) + ' ' + action.describe() + " ->" + changes(seen, now) + '\n';
    seen = now;
  }
  return trace;
}

QString traceFilePath(int firstSequence) {
  return QStringLiteral(PEKANO_TRACE_DIR "/sequences-%1-%2.trace")
      .arg(firstSequence, 3, 10, QLatin1Char('0'))
      .arg(firstSequence + kSequencesPerFile - 1, 3, 10, QLatin1Char('0'));
}

// The first line where the two differ, for the failure message.
QString firstDifference(const QByteArray& expected, const QByteArray& actual) {
  const QList<QByteArray> want = expected.split('\n');
  const QList<QByteArray> got = actual.split('\n');
  for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
    const QByteArray w = i < want.size() ? want[i] : "(end)";
    const QByteArray g = i < got.size() ? got[i] : "(end)";
    if (w != g) {
      return QStringLiteral("line %1\n  expected: %2\n  actual:   %3")
          .arg(i + 1)
          .arg(QString::fromUtf8(w), QString::fromUtf8(g));
    }
  }
  return {};
}

}  // namespace

class CharacterisationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    pekano::testing::dropSizeHintWarnings();
    // Closing the window is one of the actions; the next sequence opens a new one.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void windowBehavesAsTraced_data() {
    QTest::addColumn<int>("firstSequence");
    for (int first = 0; first < kSequences; first += kSequencesPerFile) {
      QTest::addRow("sequences %d-%d", first, first + kSequencesPerFile - 1) << first;
    }
  }

  void windowBehavesAsTraced() {
    QFETCH(int, firstSequence);
    std::string trace;
    for (int sequence = firstSequence; sequence < firstSequence + kSequencesPerFile; ++sequence) {
      trace += traceOfSequence(sequence);
    }
    const QByteArray actual = QByteArray::fromStdString(trace);
    QFile file(traceFilePath(firstSequence));
    if (qEnvironmentVariableIsSet("PEKANO_UPDATE_TRACES")) {
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(actual);
      return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    QVERIFY2(expected == actual, qPrintable(file.fileName() + QStringLiteral(": ") +
                                            firstDifference(expected, actual)));
  }
};

QTEST_MAIN(CharacterisationTest)
#include "characterisation_test.moc"
