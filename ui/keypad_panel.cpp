#include "ui/keypad_panel.h"

#include <QPushButton>
#include <QTimer>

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
  slideTimer_ = new QTimer(this);
  slideTimer_->setObjectName(QStringLiteral("slideTimer"));
  slideTimer_->setInterval(kSlideStepInterval);
  connect(slideTimer_, &QTimer::timeout, this, &KeypadPanel::step);
}

void KeypadPanel::slideFrom(const QWidget* line, const QWidget* history) {
  line_ = line;
  history_ = history;
}

void KeypadPanel::createKeys() {
  for (const KeypadKey& key : kKeypadKeys) {
    const QString caption = QStringView(key.caption).toString();
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(key.objectName));
    if (!key.accessibleName.empty()) {
      button->setAccessibleName(QStringView(key.accessibleName).toString());
    }
    button->setAccessibleDescription(QStringView(key.accessibleDescription).toString());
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
  return findChild<QWidget*>(
      QLatin1String(objectName.data(), static_cast<qsizetype>(objectName.size())),
      Qt::FindDirectChildrenOnly);
}

void KeypadPanel::collapse() {
  move(x(), 0);
  for (const KeypadKey& each : kKeypadKeys) key(each.objectName)->move(each.left, 0);
  resize(width(), line_->height());
}

void KeypadPanel::toggle() {
  opening_ = !opening_;
  // A toggle during a slide turns it round where it is.
  if (!slideTimer_->isActive()) slideTimer_->start();
}

void KeypadPanel::step() {
  const bool finished = opening_ ? stepOpening() : stepClosing();
  if (!finished) return;
  slideTimer_->stop();
  emit slideFinished();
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

bool KeypadPanel::stepOpening() {
  // A toggle back and forth between two steps finds the panel where it is going already.
  if (height() > kGrownHeight && isClearOfWhatLiesAbove()) return true;
  if (height() > kGrownHeight) {
    move(x(), y() + kSlideStep);
  } else {
    resize(width(), height() + kSlideStep);
    placeRows(false);
  }
  return isClearOfWhatLiesAbove();
}

bool KeypadPanel::stepClosing() {
  if (isBehindTheLine()) return true;
  if (y() != 0) {
    const int top = y() - kSlideStep;
    move(x(), top < kSlideStep ? 0 : top);
  } else {
    resize(width(), height() - kSlideStep);
    placeRows(true);
  }
  return isBehindTheLine();
}

bool KeypadPanel::isClearOfWhatLiesAbove() const {
  return y() >= line_->height() + (history_->isHidden() ? 0 : history_->height());
}

bool KeypadPanel::isBehindTheLine() const {
  // A panel the cleared history moved down before it grew is no higher than the line, yet still
  // has to go back up behind it.
  return y() == 0 && height() <= line_->height();
}

void KeypadPanel::setKeysCovered(bool covered) {
  for (QWidget* button : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (button->updatesEnabled() == covered) button->setUpdatesEnabled(!covered);
  }
}

}  // namespace pekano
