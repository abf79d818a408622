// The calculator's one window: the expression line, the history box, the keypad panel, the timer
// and the menu bar, with every event handler of the program.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QMainWindow>
#include <array>
#include <memory>

#include "engine/answer.h"
#include "ui/error_reporter.h"

class QAction;
class QFrame;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace pekano {

// Caption at start-up: the name, an ordinary space, an ideographic space, then the prompt.
inline const QString kStartCaption =
    QStringLiteral("Pekano \u3000式を入力してリターンキーを押してください。");
inline const QString kShowKeypadCaption = QStringLiteral("キーボードの表示");
inline const QString kHideKeypadCaption = QStringLiteral("キーボードの非表示");

// The designed geometry, in device-independent pixels at 96 dpi.
namespace layout {
inline constexpr int kWidth = 550;
inline constexpr int kEditHeight = 29;
inline constexpr int kMemoTop = 28;
inline constexpr int kMemoHeight = 17;
inline constexpr int kPanelTop = 45;
inline constexpr int kPanelHeight = 130;
inline constexpr int kEditFontPixels = 21;
inline constexpr int kMemoFontPixels = 13;
}  // namespace layout

// The timer's interval whenever no slide is running.
inline constexpr int kIdleInterval = 50;

// A proportional Japanese Gothic of the given pixel size: the first of the families a Debian
// desktop is likely to have, else the system's sans-serif.
QFont japaneseGothic(int pixelSize, bool bold = false);

// The expression line. It selects all its text when the focus comes to it from another control,
// and, like the line edits the design was made with, keeps its selection while another control
// holds the focus, so that a keypad button still finds the selection's start.
class ExpressionEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  // Sent for every key press before the line handles the key itself.
  void keyDown(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class TForm1 : public QMainWindow, public ExpressionLine {
  Q_OBJECT

 public:
  // Without a reporter, failures are shown in a modal message box.
  explicit TForm1(std::unique_ptr<ErrorReporter> reporter = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, under the names the handlers use.
  ExpressionEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QFrame* Panel1 = nullptr;
  QTimer* Timer1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QAction* N1 = nullptr;  // 閉じる
  QAction* N2 = nullptr;  // 式の消去
  QAction* N6 = nullptr;  // 式の貼り付け
  QAction* N3 = nullptr;  // 答えのコピー
  QAction* N4 = nullptr;  // 履歴の消去
  QAction* N5 = nullptr;  // キーボードの表示 / キーボードの非表示
  // Button(1) ... Button(20) on Panel1.
  QPushButton* Button(int number) const {
    return buttons_.at(static_cast<std::size_t>(number - 1));
  }

  // The window's own state: mstr, str, num.
  WindowFields fields;

  // What the answer command reads and writes.
  Text lineText() const override;
  void setLineText(const Text& text) override;
  void setCaption(const Text& caption) override;
  void focusLine() override;
  void setCaretPosition(int position) override;
  int modeValue() const override { return timer1Tag_; }
  void setModeValue(int value) override { timer1Tag_ = value; }
  void enableTimer() override;

  // Event handlers.
  void Edit1KeyDown(int key);
  void Edit1Change();
  void Timer1Timer();
  void N1Click();
  void N2Click();
  void N6Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void insertButtonClick(char16_t character);  // the seventeen inserting buttons
  void Button16Click();                        // ＝
  void Button17Click();                        // Ｃ
  void Button20Click();                        // AC

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void createKeypad();
  void FormCreate();
  void runAnswerCommand();
  // The caret as the keypad reads it: with a selection, the selection's start.
  int caretPosition() const;
  void statusStep();
  void openingStep();
  void closingStep();
  // Rows whose threshold the panel's height meets ride above its bottom edge; the others stay
  // where they are, or go back to the panel's top when asked.
  void placeKeypadRows(bool hideRowsBelowThreshold);
  void finishSlide();
  // Sizes the client area to the visible controls, and the window around it.
  void fitToControls();

  std::unique_ptr<ErrorReporter> reporter_;
  std::array<QPushButton*, 20> buttons_{};
  int timer1Tag_ = 0;
  // The line's text before the change Edit1Change is looking at.
  QString previousLineText_;
};

}  // namespace pekano
