#include "ui/keypad.h"

#include <QFrame>
#include <QPushButton>

#include "ui/main_window.h"

namespace pekano {

void TForm1::createKeypad() {
  for (const KeypadButton& key : kKeypadButtons) {
    auto* button =
        new QPushButton(QString::fromUtf16(key.caption.data(), key.caption.size()), Panel1);
    button->setGeometry(key.left, key.top, key.width, kButtonHeight);
    button->setFont(japaneseGothic(key.fontPixels, true));
    // A click takes the focus, but Tab never stops on a keypad button.
    button->setFocusPolicy(Qt::ClickFocus);
    buttons_.at(static_cast<std::size_t>(key.number - 1)) = button;
  }
}

// The keypad's handlers come with the slide.
void TForm1::N5Click() {}
void TForm1::openingStep() {}
void TForm1::closingStep() {}
void TForm1::insertButtonClick(char16_t) {}
void TForm1::Button16Click() {}
void TForm1::Button17Click() {}
void TForm1::Button20Click() {}

}  // namespace pekano
