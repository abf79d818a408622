// A shown, active calculator window for the widget tests. Failures are recorded instead of being
// shown in a modal box, and the window's timers keep the test's clock: time passes only when a
// test moves the clock on. Controls are found by their object names.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "tests/ui/offscreen_messages.h"
#include "tests/ui/test_clock.h"
#include "ui/calculator_window.h"
#include "ui/error_reporter.h"
#include "ui/keypad_panel.h"
#include "ui/texts.h"

namespace pekano::testing {

// The keypad's keys are those of its table, kKeypadKeys: a key's index there is its index in the
// tests and their traces.
inline constexpr std::size_t kKeyCount = kKeypadKeys.size();

// The index of the key of the given object name; a name no key has stops the test.
inline std::size_t keyIndex(std::string_view objectName) {
  for (std::size_t index = 0; index < kKeyCount; ++index) {
    if (kKeypadKeys[index].objectName == objectName) return index;
  }
  qFatal("no key named %.*s", static_cast<int>(objectName.size()), objectName.data());
}

// How far above the panel's bottom edge each row of keys rides once out, bottom row first. The
// designed figures, written out here, so that the tests hold the panel's own against them.
inline constexpr std::array<int, 4> kDesignedRowThresholds{31, 62, 93, 124};

inline int designedThreshold(const KeypadKey& key) {
  return kDesignedRowThresholds[static_cast<std::size_t>(key.row)];
}

class RecordingReporter final : public ErrorReporter {
 public:
  explicit RecordingReporter(QStringList& texts) : texts_(texts) {}
  void reportFailure(const QString& text) override { texts_.append(text); }

 private:
  QStringList& texts_;
};

struct WindowFixture {
  QStringList failures;
  std::unique_ptr<CalculatorWindow> window;
  std::unique_ptr<TestClock> clock;
  // The keypad's buttons, in the order of kKeypadKeys.
  std::array<QPushButton*, kKeyCount> keys{};

  enum class Wait { UntilActive, UntilExposed };

  // Returns false when the window could not be shown and, unless only its exposure is waited
  // for, activated. On a display with no window manager nothing activates it: a test there
  // waits until it is exposed and activates it itself.
  bool open(Wait wait = Wait::UntilActive) {
    dropSizeHintWarnings();
    close();
    failures.clear();
    window = std::make_unique<CalculatorWindow>(std::make_unique<RecordingReporter>(failures));
    clock = std::make_unique<TestClock>(*window);
    for (std::size_t index = 0; index < kKeyCount; ++index) {
      keys[index] = find<QPushButton>(kKeypadKeys[index].objectName);
    }
    window->show();
    return wait == Wait::UntilActive ? QTest::qWaitForWindowActive(window.get())
                                     : QTest::qWaitForWindowExposed(window.get());
  }

  void close() {
    keys = {};
    clock.reset();
    window.reset();
  }

  template <typename Control>
  Control* find(const char* name) const {
    auto* control = window->findChild<Control*>(QLatin1String(name));
    if (control == nullptr) qFatal("no control named %s", name);
    return control;
  }

  QLineEdit* edit() const { return find<QLineEdit>("expressionLine"); }
  QPlainTextEdit* history() const { return find<QPlainTextEdit>("historyBox"); }
  QWidget* panel() const { return find<QWidget>("keypadPanel"); }
  QPushButton* key(std::size_t index) const { return keys[index]; }
  QPushButton* key(std::string_view name) const { return keys[keyIndex(name)]; }
  QAction* command(const char* name) const { return find<QAction>(name); }
  QMenuBar* menuBar() const { return window->menuBar(); }

  QString line() const { return edit()->text(); }

  void type(const QString& latin1Text) const { QTest::keyClicks(edit(), latin1Text); }

  void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(edit(), Qt::Key_Return, modifiers);
  }

  // Types an expression into the empty line and evaluates it.
  void answer(const QString& latin1Expression) const {
    type(latin1Expression);
    pressReturn();
  }

  // A real click on a menu command in the menu bar.
  void clickMenu(const char* commandName) const {
    QTest::mouseClick(menuBar(), Qt::LeftButton, Qt::NoModifier,
                      menuBar()->actionGeometry(command(commandName)).center());
  }

  // A real click on a keypad key, through the window: a key behind the line cannot be hit.
  void click(std::size_t index) const { QTest::mouseClick(key(index), Qt::LeftButton); }
  void click(std::string_view keyName) const { click(keyIndex(keyName)); }

  QStringList historyLines() const {
    const QString text = history()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
  }

  QSize clientSize() const { return window->centralWidget()->size(); }

  // Moves the clock on to the next tick, `count` times (fewer when nothing is left to tick).
  void tick(int count) const {
    int ticked = 0;
    while (ticked < count && clock->nextTick()) ++ticked;
  }

  // Moves the clock on by the given time, delivering the ticks due on the way.
  void wait(int milliseconds) const { clock->advance(milliseconds); }

  // Ticks until nothing is left to happen by itself; returns the number of ticks, or -1 past
  // the limit.
  int ticksUntilStill(int limit = 200) const {
    for (int count = 0; count <= limit; ++count) {
      if (!clock->nextTick()) return count;
    }
    return -1;
  }
};

}  // namespace pekano::testing
