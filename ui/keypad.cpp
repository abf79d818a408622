/*
 * Builds the keypad's buttons from a table, turns their clicks into edits of the expression line,
 * and slides the panel open and shut. A click goes through runKey; inserting and deleting copy the
 * line and caret into fields, edit that copy and write it back. N5Click records the direction as a
 * mode and starts the timer, and each opening or closing step moves or resizes the panel once
 * until finishSlide returns the mode to idle.
 */
#include "ui/keypad.h"

#include <QAction>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/main_window.h"

namespace pekano {
namespace {

void runKey(TForm1& form, const KeypadButton& key) {
  switch (key.action) {
    case KeyAction::Insert:
      form.insertButtonClick(key.inserted);
      break;
    case KeyAction::DeleteBefore:
      form.Button17Click();
      break;
    case KeyAction::Clear:
      form.Button20Click();
      break;
    case KeyAction::Evaluate:
      form.Button16Click();
      break;
  }
}

}  // namespace

void TForm1::createKeypad() {
  for (const KeypadButton& key : kKeypadButtons) {
    const QString caption = QString::fromUtf16(key.caption.data(), key.caption.size());
    auto* button = new QPushButton(caption, Panel1);
    button->setObjectName(QLatin1String(key.objectName));
    button->setGeometry(key.left, key.top, key.width, kButtonHeight);
    button->setFont(japaneseGothic(key.fontPixels, true));
    // A click takes the focus, but Tab never stops on a keypad button.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QPushButton::clicked, this, [this, key] { runKey(*this, key); });
    // Numbers count from 1, so button 17 is kept at index 16.
    buttons_.at(static_cast<std::size_t>(key.number - 1)) = button;
  }
}

void TForm1::insertButtonClick(char16_t character) {
  fields.str = lineText();
  fields.num = caretPosition();
  // A selection is not replaced: the character goes in at its start.
  Insert(Text(1, character), fields.str, fields.num + 1);
  setLineText(fields.str);
  focusLine();
  // Set last, because taking the focus selects text; a caret of 2 before the insertion becomes 3.
  setCaretPosition(fields.num + 1);
}

void TForm1::Button17Click() {
  fields.str = lineText();
  fields.num = caretPosition();
  Delete(fields.str, fields.num, 1);
  setLineText(fields.str);
  focusLine();
  // At the start of the line this is -1, which only drops the selection the focus made.
  setCaretPosition(fields.num - 1);
}

void TForm1::Button20Click() {
  setLineText({});
  fields.num = caretPosition();
  focusLine();
  setCaretPosition(fields.num + 1);
}

void TForm1::Button16Click() {
  runAnswerCommand();
}

void TForm1::N5Click() {
  // The caption doubles as the open or closed state, and N4Click reads it too.
  if (N5->text() == kShowKeypadCaption) {
    N5->setText(kHideKeypadCaption);
    setModeValue(mode::kKeypadOpening);
  } else {
    N5->setText(kShowKeypadCaption);
    setModeValue(mode::kKeypadClosing);
  }
  Timer1->setInterval(kSlideInterval);
  enableTimer();
}

void TForm1::placeKeypadRows(bool hideRowsBelowThreshold) {
  const int height = Panel1->height();
  for (const KeypadRow& row : kKeypadRows) {
    const bool out = height >= row.threshold;
    if (!out && !hideRowsBelowThreshold) continue;
    // A row moves down as the panel grows: with a threshold of 30, a height of 50 puts its top at
    // 20. Rows not yet out wait at 0 when closing and are left alone when opening.
    const int top = out ? height - row.threshold : 0;
    for (const int number : row.buttons) Button(number)->move(Button(number)->x(), top);
  }
}

void TForm1::openingStep() {
  if (Panel1->height() > kGrownPanelHeight) {
    Panel1->move(Panel1->x(), Panel1->y() + kSlideStep);
  } else {
    Panel1->resize(Panel1->width(), Panel1->height() + kSlideStep);
    placeKeypadRows(false);
  }
  // Open once the panel clears the line, and the history box when that is shown.
  const int clearOf = Edit1->height() + (Memo1->isHidden() ? 0 : Memo1->height());
  if (Panel1->y() >= clearOf) finishSlide();
}

void TForm1::closingStep() {
  if (Panel1->y() != 0) {
    const int top = Panel1->y() - kSlideStep;
    // Snaps to exactly 0, which the test above needs before shrinking can start. With a step of 4,
    // a top of 10 goes to 6, then to 0 instead of 2.
    Panel1->move(Panel1->x(), top < kSlideStep ? 0 : top);
  } else {
    Panel1->resize(Panel1->width(), Panel1->height() - kSlideStep);
    placeKeypadRows(true);
  }
  if (Panel1->height() <= Edit1->height()) finishSlide();
}

void TForm1::finishSlide() {
  Timer1->stop();
  setModeValue(mode::kIdle);
  Timer1->setInterval(kIdleInterval);
}

}  // namespace pekano
