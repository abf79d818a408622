// The answer command: evaluate the expression line and rewrite it as the answer line.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text_ops.h"

namespace pekano {

// The mode value the window's timer carries.
namespace mode {
inline constexpr int kIdle = 0;           // nothing going on (or a status message pending)
inline constexpr int kAnswerShowing = 1;  // an answer line is showing, not yet in the history
inline constexpr int kKeypadOpening = 2;
inline constexpr int kKeypadClosing = 3;
}  // namespace mode

// Caption written whenever the checks pass (two ordinary spaces after the name).
inline constexpr std::u16string_view kPromptCaption =
    u"Pekano  式を入力してリターンキーを押してください。";

// What the answer command needs of the window. The window implements it over its real controls;
// tests implement it over plain fields.
class ExpressionLine {
 public:
  virtual ~ExpressionLine() = default;

  virtual Text lineText() const = 0;
  // Writing a text different from the current one runs the line's change handler before it
  // returns; writing an equal text does nothing.
  virtual void setLineText(const Text& text) = 0;
  virtual void setCaption(const Text& caption) = 0;
  virtual void focusLine() = 0;
  // 0-based caret position; a position beyond the end puts the caret at the end.
  virtual void setCaretPosition(int position) = 0;
  virtual int modeValue() const = 0;
  virtual void setModeValue(int value) = 0;
  // Starts the timer; its next tick shows the status message.
  virtual void enableTimer() = 0;
};

// The window's own state besides its controls.
struct WindowFields {
  Text mstr;             // the last answer line, for the history
  Text str;              // working copy of the expression; after a failed check, the status code
  std::int32_t num = 0;  // saved caret position (keypad) and "(" counter (answer command)
};

// Evaluates the expression line. On a failed check leaves the status code in fields.str, sets the
// mode to idle and starts the timer. Throws CalcError when an operand or operation fails; the
// line then shows the normalised expression and fields.str the reduction as far as it got.
void anser(ExpressionLine& window, WindowFields& fields);

}  // namespace pekano
