// The on-screen keypad: its twenty buttons and the rows that come out as the panel slides open.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace pekano {

// What a keypad button does when clicked.
enum class KeyAction {
  Insert,        // puts its character in at the caret
  DeleteBefore,  // Ｃ: removes the character before the caret
  Clear,         // AC: empties the line
  Evaluate,      // ＝: runs the answer command
};

struct KeypadButton {
  int number;  // ButtonN
  const char* objectName;
  std::u16string_view caption;
  KeyAction action;
  char16_t inserted;  // the ASCII character an inserting button puts in
  int left;           // designed place inside the panel
  int top;
  int width;
  int fontPixels;
};

inline constexpr int kButtonHeight = 25;

// In button-number order.
inline constexpr std::array<KeypadButton, 20> kKeypadButtons{{
    {1, "key1", u"1", KeyAction::Insert, u'1', 257, 68, 41, 16},
    {2, "key2", u"2", KeyAction::Insert, u'2', 304, 68, 41, 16},
    {3, "key3", u"3", KeyAction::Insert, u'3', 351, 68, 41, 16},
    {4, "key4", u"4", KeyAction::Insert, u'4', 257, 37, 41, 16},
    {5, "key5", u"5", KeyAction::Insert, u'5', 304, 37, 41, 16},
    {6, "key6", u"6", KeyAction::Insert, u'6', 351, 37, 41, 16},
    {7, "key7", u"7", KeyAction::Insert, u'7', 257, 6, 41, 16},
    {8, "key8", u"8", KeyAction::Insert, u'8', 304, 6, 41, 16},
    {9, "key9", u"9", KeyAction::Insert, u'9', 351, 6, 41, 16},
    {10, "key0", u"0", KeyAction::Insert, u'0', 257, 99, 88, 16},
    {11, "keyPoint", u"・", KeyAction::Insert, u'.', 351, 99, 41, 16},
    {12, "keyPlus", u"＋", KeyAction::Insert, u'+', 398, 99, 41, 19},
    {13, "keyMinus", u"－", KeyAction::Insert, u'-', 398, 68, 41, 19},
    {14, "keyTimes", u"×", KeyAction::Insert, u'*', 398, 37, 41, 19},
    {15, "keyDivide", u"÷", KeyAction::Insert, u'/', 398, 6, 41, 19},
    {16, "keyEquals", u"＝", KeyAction::Evaluate, 0, 445, 99, 41, 19},
    {17, "keyDeleteBefore", u"Ｃ", KeyAction::DeleteBefore, 0, 445, 6, 41, 16},
    {18, "keyOpenBracket", u"（", KeyAction::Insert, u'(', 445, 37, 41, 16},
    {19, "keyCloseBracket", u"）", KeyAction::Insert, u')', 445, 68, 41, 16},
    {20, "keyClear", u"AC", KeyAction::Clear, 0, 492, 6, 41, 16},
}};

// A row of buttons rides `threshold` pixels above the panel's bottom edge once the panel is at
// least that high; the bottom row comes out first.
struct KeypadRow {
  std::span<const int> buttons;
  int threshold;
};

inline constexpr int kRowA[] = {10, 11, 12, 16};
inline constexpr int kRowB[] = {1, 2, 3, 13, 19};
inline constexpr int kRowC[] = {4, 5, 6, 14, 18};
inline constexpr int kRowD[] = {7, 8, 9, 15, 17, 20};
inline constexpr std::array<KeypadRow, 4> kKeypadRows{{
    {kRowA, 31},
    {kRowB, 62},
    {kRowC, 93},
    {kRowD, 124},
}};

// The slide's constants: pixels per tick, the tick interval while sliding, and the panel height
// above which an opening moves the panel down instead of growing it.
inline constexpr int kSlideStep = 3;
inline constexpr int kSlideInterval = 20;
inline constexpr int kGrownPanelHeight = 130;

}  // namespace pekano
