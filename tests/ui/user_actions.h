// Seeded random user actions on the calculator window, and what a user observes after each.
// The characterisation traces and the window fuzzer share them. The driver knows the window only
// through the object names of its controls and through public Qt calls, so that it describes
// behaviour, not the code's shape.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMainWindow;
class QWidget;

namespace pekano::testing {

class TestClock;

struct UserAction {
  enum class Kind {
    TypeText,      // keys with text: ASCII or full-width characters
    PressKey,      // a key without text: Return, Enter, arrows, Backspace, Tab, ...
    ClickLine,     // a click into the expression line at a horizontal offset
    ClickKey,      // a click on a keypad key, through the window as a real click
    UseMenu,       // a click on a menu command in the menu bar
    SetClipboard,  // another program puts text on the clipboard
    Tick,          // the clock moved on to the next tick of a running timer, some times over
  };

  Kind kind = Kind::Tick;
  QString text;  // TypeText, SetClipboard
  int key = 0;   // PressKey: a Qt::Key; ClickKey, UseMenu: an index; ClickLine: x; Tick: count
  Qt::KeyboardModifiers modifiers;

  // One line, stable across runs: the action's kind and its arguments, long texts hashed.
  std::string describe() const;
};

// The same seed gives the same actions on every platform: the generator uses its own arithmetic
// instead of the standard library's distributions, whose results vary between libraries.
class ActionGenerator {
 public:
  explicit ActionGenerator(std::uint64_t seed) : state_(seed) {}
  UserAction next();

 private:
  std::uint64_t nextRandom();
  int below(int bound);
  QString pick(const QString& alphabet, int count);
  QString clipboardText();

  std::uint64_t state_;
};

// An observation: named values in a fixed order.
using Observation = std::vector<std::pair<std::string, std::string>>;

// The menu commands are those of their table, kMenuCommands, and the keys those of the keypad's
// table, kKeypadKeys: a UseMenu or ClickKey action names one by its index there, and observations
// list the keys in its order.

class WindowDriver {
 public:
  // failures is where the window's error reporter records each failure text. Without a clock of
  // the caller's, the driver takes the window's timers onto one of its own.
  WindowDriver(QMainWindow& window, const QStringList& failures, TestClock* clock = nullptr);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  void perform(const UserAction& action);
  Observation observe();
  bool windowClosed() const;

 private:
  QWidget* keyTarget() const;
  void tick(int count);

  QMainWindow& window_;
  const QStringList& failures_;
  qsizetype failuresSeen_ = 0;
  std::unique_ptr<TestClock> ownClock_;
  TestClock* clock_;
  // The keypad's buttons, found once, in the order of kKeypadKeys.
  std::vector<QWidget*> keys_;
};

// Text as a trace shows it: quoted and escaped, or its length and hash when longer than 80 units.
std::string traceText(const QString& text);

}  // namespace pekano::testing
