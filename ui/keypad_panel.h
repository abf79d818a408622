// The on-screen keypad: a panel of twenty keys that slides out under the line and the history.
#pragma once

#include <QFrame>
#include <array>
#include <cstddef>
#include <string_view>

#include "ui/texts.h"

class QPushButton;
class QTimer;

namespace pekano {

class HistoryBox;

// What a key does when clicked.
enum class KeyAction {
  Insert,        // puts its character in at the caret
  DeleteBefore,  // removes the character before the caret
  Clear,         // empties the line
  Evaluate,      // answers the expression
};

// The rows of keys, bottom first: the order in which they come out from under the line as the
// panel grows.
enum class KeyRow { Bottom, Second, Third, Top };

struct KeypadKey {
  const char* objectName = "";
  std::u16string_view caption = {};
  std::u16string_view accessibleName = {};  // empty: the caption says it
  std::u16string_view accessibleDescription = {};
  KeyAction action = KeyAction::Insert;
  char16_t inserted = 0;  // the ASCII character an inserting key puts in
  KeyRow row = KeyRow::Bottom;
  int left = 0;  // designed place inside the panel
  int width = 41;
  int fontPixels = 16;  // the signs' captions are drawn larger
};

// Every key, once. A key's place in this table is its index: the tests and their traces name a key
// by it, so a new key goes at the end.
inline constexpr std::array<KeypadKey, 20> kKeypadKeys{{
    {.objectName = "key1", .caption = u"1", .inserted = u'1', .row = KeyRow::Second, .left = 257},
    {.objectName = "key2", .caption = u"2", .inserted = u'2', .row = KeyRow::Second, .left = 304},
    {.objectName = "key3", .caption = u"3", .inserted = u'3', .row = KeyRow::Second, .left = 351},
    {.objectName = "key4", .caption = u"4", .inserted = u'4', .row = KeyRow::Third, .left = 257},
    {.objectName = "key5", .caption = u"5", .inserted = u'5', .row = KeyRow::Third, .left = 304},
    {.objectName = "key6", .caption = u"6", .inserted = u'6', .row = KeyRow::Third, .left = 351},
    {.objectName = "key7", .caption = u"7", .inserted = u'7', .row = KeyRow::Top, .left = 257},
    {.objectName = "key8", .caption = u"8", .inserted = u'8', .row = KeyRow::Top, .left = 304},
    {.objectName = "key9", .caption = u"9", .inserted = u'9', .row = KeyRow::Top, .left = 351},
    {.objectName = "key0",
     .caption = u"0",
     .inserted = u'0',
     .row = KeyRow::Bottom,
     .left = 257,
     .width = 88},
    {.objectName = "keyPoint",
     .caption = texts::kPointKey,
     .accessibleName = texts::kPointKeyName,
     .inserted = u'.',
     .row = KeyRow::Bottom,
     .left = 351},
    {.objectName = "keyPlus",
     .caption = texts::kPlusKey,
     .accessibleName = texts::kPlusKeyName,
     .inserted = u'+',
     .row = KeyRow::Bottom,
     .left = 398,
     .fontPixels = 19},
    {.objectName = "keyMinus",
     .caption = texts::kMinusKey,
     .accessibleName = texts::kMinusKeyName,
     .inserted = u'-',
     .row = KeyRow::Second,
     .left = 398,
     .fontPixels = 19},
    {.objectName = "keyTimes",
     .caption = texts::kTimesKey,
     .accessibleName = texts::kTimesKeyName,
     .inserted = u'*',
     .row = KeyRow::Third,
     .left = 398,
     .fontPixels = 19},
    {.objectName = "keyDivide",
     .caption = texts::kDivideKey,
     .accessibleName = texts::kDivideKeyName,
     .inserted = u'/',
     .row = KeyRow::Top,
     .left = 398,
     .fontPixels = 19},
    {.objectName = "keyEquals",
     .caption = texts::kEqualsKey,
     .accessibleName = texts::kEqualsKeyName,
     .accessibleDescription = texts::kEqualsKeyDescription,
     .action = KeyAction::Evaluate,
     .row = KeyRow::Bottom,
     .left = 445,
     .fontPixels = 19},
    {.objectName = "keyDeleteBefore",
     .caption = texts::kDeleteBeforeKey,
     .accessibleName = texts::kDeleteBeforeKeyName,
     .accessibleDescription = texts::kDeleteBeforeKeyDescription,
     .action = KeyAction::DeleteBefore,
     .row = KeyRow::Top,
     .left = 445},
    {.objectName = "keyOpenBracket",
     .caption = texts::kOpenBracketKey,
     .accessibleName = texts::kOpenBracketKeyName,
     .inserted = u'(',
     .row = KeyRow::Third,
     .left = 445},
    {.objectName = "keyCloseBracket",
     .caption = texts::kCloseBracketKey,
     .accessibleName = texts::kCloseBracketKeyName,
     .inserted = u')',
     .row = KeyRow::Second,
     .left = 445},
    {.objectName = "keyClear",
     .caption = texts::kClearKey,
     .accessibleName = texts::kClearKeyName,
     .accessibleDescription = texts::kClearKeyDescription,
     .action = KeyAction::Clear,
     .row = KeyRow::Top,
     .left = 492},
}};

// It slides out from behind the expression line and back on a timer of its own, a few pixels
// a step. Opening grows the panel downwards, the rows coming out from under the
// line bottom row first, and then moves it down until it clears the line and, while shown, the
// history box; closing does the same backwards.
class KeypadPanel : public QFrame {
  Q_OBJECT

 public:
  // The panel lies under the line and the history box, and starts shut: behind the line at the
  // top of its parent, as high as the line, every key at its top. It keeps under the history
  // box by itself: a new answer there moves the panel, once it is out from behind the line,
  // under the box at once; clearing the history moves a panel open or opening up under the line.
  KeypadPanel(int width, const QWidget& line, const HistoryBox& history, QWidget* parent);

  // Slides the keypad open when it is shut or closing, else shut, from wherever it is.
  void toggle();
  // Whether the last toggle opened it: open, or on its way.
  bool openOrOpening() const { return opening_; }

 signals:
  void insertRequested(char16_t character);
  void deleteBeforeRequested();
  void clearRequested();
  void evaluateRequested();

 protected:
  // Each move and resize tells the keys whether the line now covers them.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A change of the colour scheme while the program runs gives the panel its new shade.
  void changeEvent(QEvent* event) override;

 private:
  void createKeys();
  // The panel's grey, and the keys' surroundings, from the window's colour scheme.
  void followColourScheme();
  void runKey(const KeypadKey& key);
  // Rows whose threshold the panel's height meets ride above its bottom edge; the others stay
  // where they are, or go back to the panel's top when asked.
  void placeRows(bool rowsBelowThresholdToTop);

  // One step of the slide under way, and the end of the slide once the step reaches it.
  void step();
  // Grow until fully grown, then move down; true once the top clears the controls above.
  bool stepOpening();
  // Move up to the top, then shrink; true once the panel is back behind the line.
  bool stepClosing();
  // The opening's end: the top as low as the line's and, while shown, the history box's heights.
  bool isClearOfWhatLiesAbove() const;
  // The closing's end: at the top, no higher than the line.
  bool isBehindTheLine() const;

  // The history box's changes, as the constructor says.
  void followNewAnswer();
  void followClearedHistory();

  // A panel wholly behind the line has its keys paint nothing.
  void coverKeysBehindTheLine();

  const QWidget& line_;
  const HistoryBox& history_;
  // The buttons, in the order of kKeypadKeys.
  std::array<QPushButton*, kKeypadKeys.size()> keys_{};
  QTimer* slideTimer_ = nullptr;
  bool opening_ = false;
};

}  // namespace pekano
