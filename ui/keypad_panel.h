// The on-screen keypad: a panel of twenty keys that slides out under the line and the history.
#pragma once

#include <QFrame>
#include <array>
#include <span>
#include <string_view>

#include "ui/texts.h"

class QTimer;

namespace pekano {

// What a key does when clicked.
enum class KeyAction {
  Insert,        // puts its character in at the caret
  DeleteBefore,  // removes the character before the caret
  Clear,         // empties the line
  Evaluate,      // answers the expression
};

struct KeypadKey {
  const char* objectName;
  std::u16string_view caption;
  std::u16string_view accessibleName;  // empty: the caption says it
  std::u16string_view accessibleDescription;
  KeyAction action;
  char16_t inserted;  // the ASCII character an inserting key puts in
  int left;           // designed place inside the panel
  int top;
  int width;
  int fontPixels;
};

inline constexpr int kKeyHeight = 25;

inline constexpr std::array<KeypadKey, 20> kKeypadKeys{{
    {"key1", u"1", u"", u"", KeyAction::Insert, u'1', 257, 68, 41, 16},
    {"key2", u"2", u"", u"", KeyAction::Insert, u'2', 304, 68, 41, 16},
    {"key3", u"3", u"", u"", KeyAction::Insert, u'3', 351, 68, 41, 16},
    {"key4", u"4", u"", u"", KeyAction::Insert, u'4', 257, 37, 41, 16},
    {"key5", u"5", u"", u"", KeyAction::Insert, u'5', 304, 37, 41, 16},
    {"key6", u"6", u"", u"", KeyAction::Insert, u'6', 351, 37, 41, 16},
    {"key7", u"7", u"", u"", KeyAction::Insert, u'7', 257, 6, 41, 16},
    {"key8", u"8", u"", u"", KeyAction::Insert, u'8', 304, 6, 41, 16},
    {"key9", u"9", u"", u"", KeyAction::Insert, u'9', 351, 6, 41, 16},
    {"key0", u"0", u"", u"", KeyAction::Insert, u'0', 257, 99, 88, 16},
    {"keyPoint", texts::kPointKey, texts::kPointKeyName, u"", KeyAction::Insert, u'.', 351, 99, 41,
     16},
    {"keyPlus", texts::kPlusKey, texts::kPlusKeyName, u"", KeyAction::Insert, u'+', 398, 99, 41,
     19},
    {"keyMinus", texts::kMinusKey, texts::kMinusKeyName, u"", KeyAction::Insert, u'-', 398, 68, 41,
     19},
    {"keyTimes", texts::kTimesKey, texts::kTimesKeyName, u"", KeyAction::Insert, u'*', 398, 37, 41,
     19},
    {"keyDivide", texts::kDivideKey, texts::kDivideKeyName, u"", KeyAction::Insert, u'/', 398, 6,
     41, 19},
    {"keyEquals", texts::kEqualsKey, texts::kEqualsKeyName, texts::kEqualsKeyDescription,
     KeyAction::Evaluate, 0, 445, 99, 41, 19},
    {"keyDeleteBefore", texts::kDeleteBeforeKey, texts::kDeleteBeforeKeyName,
     texts::kDeleteBeforeKeyDescription, KeyAction::DeleteBefore, 0, 445, 6, 41, 16},
    {"keyOpenBracket", texts::kOpenBracketKey, texts::kOpenBracketKeyName, u"", KeyAction::Insert,
     u'(', 445, 37, 41, 16},
    {"keyCloseBracket", texts::kCloseBracketKey, texts::kCloseBracketKeyName, u"",
     KeyAction::Insert, u')', 445, 68, 41, 16},
    {"keyClear", texts::kClearKey, texts::kClearKeyName, texts::kClearKeyDescription,
     KeyAction::Clear, 0, 492, 6, 41, 16},
}};

// A row of keys rides `threshold` pixels above the panel's bottom edge once the panel is at
// least that high; the bottom row comes out first.
struct KeypadRow {
  std::span<const std::string_view> keys;
  int threshold;
};

inline constexpr std::string_view kBottomRow[] = {"key0", "keyPoint", "keyPlus", "keyEquals"};
inline constexpr std::string_view kSecondRow[] = {"key1", "key2", "key3", "keyMinus",
                                                  "keyCloseBracket"};
inline constexpr std::string_view kThirdRow[] = {"key4", "key5", "key6", "keyTimes",
                                                 "keyOpenBracket"};
inline constexpr std::string_view kTopRow[] = {
    "key7", "key8", "key9", "keyDivide", "keyDeleteBefore", "keyClear"};
inline constexpr std::array<KeypadRow, 4> kKeypadRows{{
    {kBottomRow, 31},
    {kSecondRow, 62},
    {kThirdRow, 93},
    {kTopRow, 124},
}};

// It slides out from behind the expression line and back on a timer of its own, one step every
// kSlideStepInterval. Opening grows the panel downwards, the rows coming out from under the
// line bottom row first, and then moves it down until it clears the line and, while shown, the
// history box; closing does the same backwards.
class KeypadPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kTop = 45;
  static constexpr int kHeight = 130;
  // Pixels and milliseconds per step of the slide, and the height above which an opening moves
  // the panel down instead of growing it.
  static constexpr int kSlideStep = 3;
  static constexpr int kSlideStepInterval = 20;
  static constexpr int kGrownHeight = 130;

  KeypadPanel(int width, QWidget* parent);

  // The controls the panel slides out from under: it opens until its top clears the line and the
  // history box while that is shown, and closes back to the line's height.
  void slideFrom(const QWidget* line, const QWidget* history);

  // Folds the panel up behind the line at the top of the window, every key at its top.
  void collapse();

  // Slides the keypad open when it is shut or closing, else shut, from wherever it is.
  void toggle();
  // Whether the last toggle opened it: open, or on its way.
  bool openOrOpening() const { return opening_; }

  // While something covers the whole panel its keys paint nothing.
  void setKeysCovered(bool covered);

 signals:
  void insertRequested(char16_t character);
  void deleteBeforeRequested();
  void clearRequested();
  void evaluateRequested();
  // The slide has come to its end.
  void slideFinished();

 private:
  void createKeys();
  void runKey(const KeypadKey& key);
  QWidget* key(std::string_view objectName) const;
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

  const QWidget* line_ = nullptr;
  const QWidget* history_ = nullptr;
  QTimer* slideTimer_ = nullptr;
  bool opening_ = false;
};

}  // namespace pekano
