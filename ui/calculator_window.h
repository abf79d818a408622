// The calculator's one window: the expression line, the history box, the keypad panel, the step
// timer and the menu bar.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "engine/answer.h"
#include "ui/error_reporter.h"

class QAction;
class QTimer;

namespace pekano {

class ExpressionLine;
class HistoryBox;
class KeypadPanel;

// The designed geometry, in device-independent pixels at 96 dpi.
namespace layout {
inline constexpr int kWidth = 550;
inline constexpr int kLineHeight = 29;
inline constexpr int kLineFontPixels = 21;
// The menu bar's captions keep their size whatever the desktop's font size, so that all six
// commands fit the window's width in both keypad states.
inline constexpr int kMenuFontPixels = 13;
}  // namespace layout

class CalculatorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // What the step timer is doing. It shows a pending status message when idle, and steps the
  // keypad's slide.
  enum class Mode {
    Idle,           // nothing going on, or a status message pending
    AnswerShowing,  // an answer line is showing, not yet in the history
    KeypadOpening,
    KeypadClosing,
  };

  // The timer's interval whenever no slide is running, and while one is.
  static constexpr int kIdleInterval = 50;
  static constexpr int kSlideInterval = 20;

  // Without a reporter, failures are shown in a modal message box.
  explicit CalculatorWindow(std::unique_ptr<ErrorReporter> reporter = nullptr,
                            QWidget* parent = nullptr);
  ~CalculatorWindow() override;

  Mode mode() const { return mode_; }
  // The answer line the next change of the line will record in the history.
  const QString& lastAnswerLine() const { return lastAnswerLine_; }
  // Whether the next tick puts a status message in the caption.
  bool statusPending() const { return pendingStatus_.has_value(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void connectKeypad();
  void setStartUpState();

  // The expression line.
  void lineKeyPressed(int key);
  void lineTextChanged();
  void answer();
  void applyOutcome(const AnswerOutcome& outcome);
  void withdrawPendingStatus();

  // The keypad's keys.
  void insertAtCaret(char16_t character);
  void deleteBeforeCaret();
  void clearLineFromKeypad();
  void answerFromKeypad();

  // The menu commands.
  void clearLine();
  void pasteExpression();
  void copyAnswer();
  void clearHistory();
  void toggleKeypad();

  // The step timer.
  void timerTick();
  void showPendingStatus();
  void finishSlide();

  // Sizes the client area to the visible controls, and the window around it.
  void fitToControls();

  std::unique_ptr<ErrorReporter> reporter_;
  ExpressionLine* line_ = nullptr;
  HistoryBox* history_ = nullptr;
  KeypadPanel* keypad_ = nullptr;
  QTimer* stepTimer_ = nullptr;
  QAction* toggleKeypadAction_ = nullptr;

  Mode mode_ = Mode::Idle;
  bool keypadShown_ = false;
  // The check whose message the next idle tick puts in the caption. A keypad key that edits the
  // line, or the next answer, withdraws it.
  std::optional<CheckStatus> pendingStatus_;
  QString lastAnswerLine_;
  // The line's text before the change lineTextChanged is looking at.
  QString previousLineText_;
  // Where a keypad key's edit of the line ends. The line's own edits leave the caret there, but
  // a key's edit is written as a whole new text.
  std::optional<int> keypadEditEnd_;
};

}  // namespace pekano
