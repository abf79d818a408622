/*
 * Makes up user actions from a seed, plays them on the calculator window and writes both the
 * actions and the window's state as short text. ActionGenerator takes each choice from one 64-bit
 * state, so a draw added, dropped or moved changes the actions after it. WindowDriver::perform()
 * turns an action into key events, clicks, clipboard text or clock ticks, then lets the clock look
 * for timers the action started. observe() reads the controls back, along with the failures
 * recorded since it last ran. The formatting helpers at the top shape these texts, so a change
 * there shows in every trace that uses them.
 */
#include "tests/ui/user_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <array>
#include <cstddef>
#include <cstdio>

#include "tests/ui/window_fixture.h"
#include "ui/keypad_panel.h"
#include "ui/menu_commands.h"

namespace pekano::testing {

namespace {

constexpr int kLongestShownText = 80;

// Hashes whole UTF-16 units, not bytes, so the value differs from a byte-wise FNV-1a of the same
// text. The multiplication wraps modulo 2^64, which is well defined because the type is unsigned.
std::uint64_t fnv1a(const QString& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const QChar unit : text) {
    hash ^= unit.unicode();
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string escaped(const QString& text) {
  std::string out = "\"";
  for (const QChar unit : text) {
    const char16_t c = unit.unicode();
    char buffer[8];
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\n') {
      // Surrogates are escaped one by one, since the loop sees single units and half a pair has no
      // UTF-8 form of its own.
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f || unit.isSurrogate()) {
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      out += buffer;
    } else {
      out += QString(unit).toStdString();
    }
  }
  return out + '"';
}

std::string rect(const QRect& r) {
  return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ',' + std::to_string(r.width()) +
         ',' + std::to_string(r.height());
}

// Names the keys that ActionGenerator::next() can produce; another key shows as its decimal code,
// so a key added there should get its name here.
std::string keyName(int key) {
  switch (key) {
    case Qt::Key_Return:
      return "Return";
    case Qt::Key_Enter:
      return "Enter";
    case Qt::Key_Left:
      return "Left";
    case Qt::Key_Right:
      return "Right";
    case Qt::Key_Home:
      return "Home";
    case Qt::Key_End:
      return "End";
    case Qt::Key_Up:
      return "Up";
    case Qt::Key_Down:
      return "Down";
    case Qt::Key_Backspace:
      return "Backspace";
    case Qt::Key_Delete:
      return "Delete";
    case Qt::Key_Tab:
      return "Tab";
    case Qt::Key_Backtab:
      return "Backtab";
    case Qt::Key_A:
      return "A";
    case Qt::Key_C:
      return "C";
    case Qt::Key_V:
      return "V";
    case Qt::Key_Z:
      return "Z";
    default:
      return std::to_string(key);
  }
}

// The order is fixed, whatever order the flags were set in: Control with Shift gives
// "Ctrl+Shift+". Modifiers other than these three leave no mark in the trace.
std::string modifierPrefix(Qt::KeyboardModifiers modifiers) {
  std::string prefix;
  if (modifiers & Qt::ControlModifier) prefix += "Ctrl+";
  if (modifiers & Qt::ShiftModifier) prefix += "Shift+";
  if (modifiers & Qt::KeypadModifier) prefix += "Keypad+";
  return prefix;
}

// pick() draws by position, so a repeated character comes up more often: "+" stands twice among
// the 31, "(" once. Changing the length or order of either string changes what a seed types.
const QString kAsciiKeys = QStringLiteral("0123456789012345+-*/+-*/().=E x");
const QString kFullWidthKeys = QStringLiteral("０１２３４５６７８９＋－×÷（）．・−＝ｘ\u3000");

}  // namespace

std::string traceText(const QString& text) {
  // A text of exactly 80 units is still shown whole; one of 81 becomes its length and 16 hash
  // digits.
  if (text.size() <= kLongestShownText) return escaped(text);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "len=%lld#%016llx", static_cast<long long>(text.size()),
                static_cast<unsigned long long>(fnv1a(text)));
  return buffer;
}

// The meaning of key depends on kind. For ClickKey and UseMenu it must be a valid index into the
// table; only the menu's lookup checks the range.
std::string UserAction::describe() const {
  switch (kind) {
    case Kind::TypeText:
      return "type " + traceText(text);
    case Kind::PressKey:
      return "key " + modifierPrefix(modifiers) + keyName(key);
    case Kind::ClickLine:
      return "click line x=" + std::to_string(key);
    case Kind::ClickKey:
      return std::string("click ") + kKeypadKeys[static_cast<std::size_t>(key)].objectName;
    case Kind::UseMenu:
      return std::string("menu ") +
             std::string(kMenuCommands.at(static_cast<std::size_t>(key)).name);
    case Kind::SetClipboard:
      return "clipboard " + traceText(text);
    case Kind::Tick:
      return "tick " + std::to_string(key);
  }
  return {};
}

// Only the addition changes state_; the mixing works on the copy z. Each call therefore moves the
// state on by the same step, wrapping modulo 2^64.
std::uint64_t ActionGenerator::nextRandom() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Returns 0 to bound - 1 and uses up one draw. bound must be positive, as zero would divide by
// zero.
int ActionGenerator::below(int bound) {
  return static_cast<int>(nextRandom() % static_cast<std::uint64_t>(bound));
}

// Uses one draw per character; alphabet must not be empty when count is above zero.
QString ActionGenerator::pick(const QString& alphabet, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += alphabet.at(below(static_cast<int>(alphabet.size())));
  return text;
}

QString ActionGenerator::clipboardText() {
  switch (below(8)) {
    case 0:
      return {};
    case 1:
      return pick(kFullWidthKeys, 1 + below(12));
    case 2:
      return QStringLiteral("1+2=3");
    case 3: {  // a long expression, up to past the line's limit
      // Gives 200 to 11199 terms. A term is one or two digits and an operator, so with the closing
      // 1 the text has 401 to 33598 characters, and the longest exceed a QLineEdit's default limit
      // of 32767.
      const int terms = 200 + below(11000);
      QString text;
      text.reserve(terms * 3);
      for (int i = 0; i < terms; ++i) text += QString::number(below(100)) + u"+-*"[below(3)];
      return text + u'1';
    }
    case 4:
      return QStringLiteral("税込 1,980円\n(2)");
    // Takes the rolls 5, 6 and 7, so three in eight clipboard texts are short ASCII ones.
    default:
      return pick(kAsciiKeys, 1 + below(12));
  }
}

UserAction ActionGenerator::next() {
  using Kind = UserAction::Kind;
  static constexpr std::array kCaretKeys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
  // V is listed twice, so that two in five shortcuts paste.
  static constexpr std::array kShortcutKeys{Qt::Key_V, Qt::Key_V, Qt::Key_A, Qt::Key_Z, Qt::Key_C};
  UserAction action;
  // Each bound below ends a band, and a band's width is its share in percent: 18 to 23 types
  // full-width text, 6 in 100. Moving one bound also changes the share of the next band.
  const int roll = below(100);
  if (roll < 18) {
    action.kind = Kind::TypeText;
    action.text = pick(kAsciiKeys, 1 + below(6));
  } else if (roll < 24) {
    action.kind = Kind::TypeText;
    action.text = pick(kFullWidthKeys, 1 + below(4));
  } else if (roll < 34) {
    action.kind = Kind::PressKey;
    const bool enter = below(5) < 2;
    action.key = enter ? Qt::Key_Enter : Qt::Key_Return;
    // Qt reports the numeric keypad's Enter with KeypadModifier, so the made-up key carries it
    // too.
    if (enter) action.modifiers |= Qt::KeypadModifier;
    if (below(6) == 0) action.modifiers |= Qt::ShiftModifier;
  } else if (roll < 42) {
    action.kind = Kind::PressKey;
    action.key = kCaretKeys[static_cast<std::size_t>(below(4))];
    if (below(3) == 0) action.modifiers = Qt::ShiftModifier;
  } else if (roll < 44) {
    // Up and Down took the last two of the caret keys' rolls and draw as those did, so that the
    // actions around them stay as they were.
    action.kind = Kind::PressKey;
    static_cast<void>(below(4));
    action.key = roll == 42 ? Qt::Key_Up : Qt::Key_Down;
    if (below(3) == 0) action.modifiers = Qt::KeypadModifier;
  } else if (roll < 50) {
    action.kind = Kind::PressKey;
    action.key = below(3) == 0 ? Qt::Key_Delete : Qt::Key_Backspace;
  } else if (roll < 56) {
    action.kind = Kind::PressKey;
    action.key = kShortcutKeys[static_cast<std::size_t>(below(5))];
    action.modifiers = Qt::ControlModifier;
  } else if (roll < 58) {
    action.kind = Kind::PressKey;
    action.key = below(2) == 0 ? Qt::Key_Tab : Qt::Key_Backtab;
    // Qt delivers Shift+Tab as Key_Backtab with Shift still held.
    if (action.key == Qt::Key_Backtab) action.modifiers = Qt::ShiftModifier;
  } else if (roll < 61) {
    action.kind = Kind::ClickLine;
    action.key = 2 + below(546);
  } else if (roll < 76) {
    action.kind = Kind::ClickKey;
    // Reaches the indexes 0 to 19 of kKeypadKeys; the count is written out here and does not
    // follow the table.
    action.key = below(20);
  } else if (roll < 86) {
    action.kind = Kind::UseMenu;
    // Closing ends a sequence, so it comes rarely.
    action.key = below(50) == 0 ? 0 : 1 + below(5);
  } else if (roll < 91) {
    action.kind = Kind::SetClipboard;
    action.text = clipboardText();
  } else {
    action.kind = Kind::Tick;
    // 1 is listed twice, so two in five of these actions move the clock by a single tick.
    static constexpr std::array kTickCounts{1, 1, 3, 10, 60};
    action.key = kTickCounts[static_cast<std::size_t>(below(5))];
  }
  return action;
}

// clock_ reads ownClock_, so ownClock_ must stay declared before it in the class. The window, the
// failure list and a clock passed in are not owned and must outlive the driver.
WindowDriver::WindowDriver(QMainWindow& window, const QStringList& failures, TestClock* clock)
    : window_(window),
      failures_(failures),
      ownClock_(clock == nullptr ? std::make_unique<TestClock>(window) : nullptr),
      clock_(clock == nullptr ? ownClock_.get() : clock) {
  // Failures recorded before the driver existed are skipped, so the first observation does not
  // list them.
  failuresSeen_ = failures_.size();
  for (const KeypadKey& key : kKeypadKeys) {
    keys_.push_back(window_.findChild<QWidget*>(QLatin1String(key.objectName)));
  }
}

// Defined here because the header only declares TestClock, and unique_ptr needs the complete type
// to delete it.
WindowDriver::~WindowDriver() = default;

// Asked anew for every key, as a key or click may have moved the focus. With no focused widget the
// window itself gets the key.
QWidget* WindowDriver::keyTarget() const {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : &window_;
}

// Stops early once the clock has no tick left, so count is an upper limit.
void WindowDriver::tick(int count) {
  for (int i = 0; i < count; ++i) {
    if (!clock_->nextTick()) return;
  }
}

void WindowDriver::perform(const UserAction& action) {
  using Kind = UserAction::Kind;
  switch (action.kind) {
    case Kind::TypeText:
      for (const QChar character : action.text) {
        // keyClicks() derives a key code from each ASCII character. The others have no such code
        // here, so they go as an unknown key that carries its text.
        if (character.unicode() < 0x80) {
          QTest::keyClicks(keyTarget(), QString(character));
        } else {
          QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(character),
                              Qt::NoModifier);
        }
      }
      break;
    case Kind::PressKey:
      QTest::keyClick(keyTarget(), static_cast<Qt::Key>(action.key), action.modifiers);
      break;
    case Kind::ClickLine: {
      auto* line = window_.findChild<QLineEdit*>(QStringLiteral("expressionLine"));
      QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier,
                        QPoint(action.key, line->height() / 2));
      break;
    }
    case Kind::ClickKey:
      QTest::mouseClick(keys_.at(static_cast<std::size_t>(action.key)), Qt::LeftButton);
      break;
    case Kind::UseMenu: {
      auto* command = window_.findChild<QAction*>(
          objectNameOf(kMenuCommands.at(static_cast<std::size_t>(action.key))));
      const QRect place = window_.menuBar()->actionGeometry(command);
      if (place.isValid()) {
        QTest::mouseClick(window_.menuBar(), Qt::LeftButton, Qt::NoModifier, place.center());
      } else {  // behind the overflow button: a user would pick it from the overflow menu
        command->trigger();
      }
      break;
    }
    case Kind::SetClipboard:
      QGuiApplication::clipboard()->setText(action.text);
      break;
    case Kind::Tick:
      tick(action.key);
      break;
  }
  // A timer the action started ticks one interval after it.
  clock_->notice();
}

// Also true for a window that was never shown.
bool WindowDriver::windowClosed() const {
  return !window_.isVisible();
}

// Not const, because it uses up the new failures: a second call straight after lists the same
// controls but not those failures. The window must have the named controls, whose pointers are
// used unchecked.
Observation WindowDriver::observe() {
  auto* line = window_.findChild<QLineEdit*>(QStringLiteral("expressionLine"));
  auto* history = window_.findChild<QPlainTextEdit*>(QStringLiteral("historyBox"));
  auto* panel = window_.findChild<QWidget*>(QStringLiteral("keypadPanel"));
  auto* toggle = window_.findChild<QAction*>(QStringLiteral("toggleKeypadAction"));
  std::string keys;
  for (const QWidget* key : keys_) {
    if (!keys.empty()) keys += ' ';
    keys += rect(key->geometry());
  }
  const QWidget* focus = QApplication::focusWidget();
  // Written as start+length: the characters at 3 and 4 selected give "3+2".
  const std::string selection = line->hasSelectedText()
                                    ? std::to_string(line->selectionStart()) + '+' +
                                          std::to_string(line->selectedText().size())
                                    : "none";
  // The order of the entries is part of the result, as Observation is a vector. isHidden() tells
  // the history box's own state, so closing the window does not turn it to "hidden".
  Observation seen{
      {"visible", window_.isVisible() ? "yes" : "no"},
      {"window", std::to_string(window_.width()) + 'x' + std::to_string(window_.height())},
      {"caption", escaped(window_.windowTitle())},
      {"line", traceText(line->text())},
      {"caret", std::to_string(line->cursorPosition())},
      {"selection", selection},
      {"focus", focus != nullptr ? focus->objectName().toStdString() : "none"},
      {"line@", rect(line->geometry())},
      {"history", history->isHidden() ? "hidden" : "shown " + rect(history->geometry())},
      {"historyText", traceText(history->toPlainText())},
      {"panel", rect(panel->geometry())},
      {"keys", keys},
      {"keypadCommand", escaped(toggle->text())},
      {"clipboard", traceText(QGuiApplication::clipboard()->text())},
  };
  // Adds one entry per new failure after the fixed ones, so observations can differ in length.
  while (failuresSeen_ < failures_.size()) {
    seen.emplace_back("failure", traceText(failures_.at(failuresSeen_++)));
  }
  return seen;
}

}  // namespace pekano::testing
