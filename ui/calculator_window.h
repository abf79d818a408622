// The calculator's one window: the expression line, the history box, the keypad panel and the
// menu bar.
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
  // A failed check shows its message in the caption this long after Return.
  static constexpr int kStatusDelay = 50;

  // Without a reporter, failures are shown in a modal message box.
  explicit CalculatorWindow(std::unique_ptr<ErrorReporter> reporter = nullptr,
                            QWidget* parent = nullptr);
  ~CalculatorWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void connectKeypad();
  void setStartUpState();

  // The expression line.
  void answer();
  void applyOutcome(const AnswerOutcome& outcome);

  // The status message of a failed check, shown a moment later unless withdrawn.
  void scheduleStatus(const QString& message);
  void withdrawPendingStatus();
  void showPendingStatus();
  // In the caption, as the line's description and said by a screen reader.
  void showStatusMessage(const QString& message);

  // The keypad's keys.
  void answerFromKeypad();

  // The menu commands.
  void clearLine();
  void pasteExpression();
  void copyAnswer();
  void clearHistory();
  void toggleKeypad();

  // Sizes the client area to the visible controls, and the window around it.
  void fitToControls();

  std::unique_ptr<ErrorReporter> reporter_;
  ExpressionLine* line_ = nullptr;
  HistoryBox* history_ = nullptr;
  KeypadPanel* keypad_ = nullptr;
  QAction* toggleKeypadAction_ = nullptr;

  // The message of a failed check, which statusTimer_ puts in the caption. A keypad key that edits
  // the line, or the next answer, withdraws it.
  std::optional<QString> pendingStatus_;
  QTimer* statusTimer_ = nullptr;
};

}  // namespace pekano
