#include "ui/keypad_panel.h"

#include <QPushButton>

#include "ui/japanese_font.h"

namespace pekano {

KeypadPanel::KeypadPanel(int width, QWidget* parent) : QFrame(parent) {
  setGeometry(0, kTop, width, kHeight);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(160, 160, 160));
  setPalette(colours);
  createKeys();
}

void KeypadPanel::createKeys() {
  for (const KeypadKey& key : kKeypadKeys) {
    const QString caption = QString::fromUtf16(key.caption.data(), key.caption.size());
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(key.objectName));
    if (!key.accessibleName.empty()) {
      button->setAccessibleName(
          QString::fromUtf16(key.accessibleName.data(), key.accessibleName.size()));
    }
    button->setAccessibleDescription(
        QString::fromUtf16(key.accessibleDescription.data(), key.accessibleDescription.size()));
    button->setGeometry(key.left, key.top, key.width, kKeyHeight);
    button->setFont(japaneseGothic(key.fontPixels, true));
    // A click takes the focus, but Tab never stops on a key.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QPushButton::clicked, this, [this, &key] { runKey(key); });
  }
}

void KeypadPanel::runKey(const KeypadKey& key) {
  switch (key.action) {
    case KeyAction::Insert:
      emit insertRequested(key.inserted);
      break;
    case KeyAction::DeleteBefore:
      emit deleteBeforeRequested();
      break;
    case KeyAction::Clear:
      emit clearRequested();
      break;
    case KeyAction::Evaluate:
      emit evaluateRequested();
      break;
  }
}

QWidget* KeypadPanel::key(std::string_view objectName) const {
  return findChild<QWidget*>(QLatin1String(objectName.data(), objectName.size()),
                             Qt::FindDirectChildrenOnly);
}

void KeypadPanel::collapse(int height) {
  move(x(), 0);
  for (const KeypadKey& each : kKeypadKeys) key(each.objectName)->move(each.left, 0);
  resize(width(), height);
}

void KeypadPanel::placeRows(bool rowsBelowThresholdToTop) {
  for (const KeypadRow& row : kKeypadRows) {
    const bool out = height() >= row.threshold;
    if (!out && !rowsBelowThresholdToTop) continue;
    const int top = out ? height() - row.threshold : 0;
    for (const std::string_view name : row.keys) {
      QWidget* button = key(name);
      button->move(button->x(), top);
    }
  }
}

bool KeypadPanel::stepOpening(int clearOf) {
  if (height() > kGrownHeight) {
    move(x(), y() + kSlideStep);
  } else {
    resize(width(), height() + kSlideStep);
    placeRows(false);
  }
  return y() >= clearOf;
}

bool KeypadPanel::stepClosing(int collapsedHeight) {
  if (y() != 0) {
    const int top = y() - kSlideStep;
    move(x(), top < kSlideStep ? 0 : top);
  } else {
    resize(width(), height() - kSlideStep);
    placeRows(true);
  }
  return height() <= collapsedHeight;
}

void KeypadPanel::setKeysCovered(bool covered) {
  for (QWidget* button : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (button->updatesEnabled() == covered) button->setUpdatesEnabled(!covered);
  }
}

}  // namespace pekano
