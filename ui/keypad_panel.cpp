#include "ui/keypad_panel.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "ui/history_box.h"
#include "ui/japanese_font.h"

namespace pekano {

namespace {

// A row rides this far above the panel's bottom edge once the panel is at least that high; until
// then it stays at the panel's top.
constexpr std::array<int, 4> kRowThresholds{31, 62, 93, 124};

constexpr int rowThreshold(KeyRow row) {
  return kRowThresholds[static_cast<std::size_t>(row)];
}

constexpr int kKeyHeight = 25;

// Pixels and milliseconds per step of the slide, and the height above which an opening moves the
// panel down instead of growing it.
constexpr int kSlideStep = 3;
constexpr int kSlideStepInterval = 20;
constexpr int kGrownHeight = 130;

QString toQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The panel is the window's colour moved part of the way towards the colour of the window's text:
// darker under light schemes, lighter under dark ones, set off from the window either way, and
// never as far as the text, so that the keys read on it as they read on the window. The part is
// that of the designed look, a grey of 160 in the light window of grey 239 with black text.
QColor panelShade(const QPalette& colours) {
  constexpr int kDesignedWindow = 239;
  constexpr int kDesignedPanel = 160;
  const QColor window = colours.color(QPalette::Window);
  const QColor text = colours.color(QPalette::WindowText);
  const auto towardsText = [](int from, int to) {
    return from + (to - from) * (kDesignedWindow - kDesignedPanel) / kDesignedWindow;
  };
  return QColor(towardsText(window.red(), text.red()), towardsText(window.green(), text.green()),
                towardsText(window.blue(), text.blue()));
}

}  // namespace

KeypadPanel::KeypadPanel(int width, const QWidget& line, const HistoryBox& history, QWidget* parent)
    : QFrame(parent), line_(line), history_(history) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  // The keys take the panel's palette too: the style draws their outlines from its window
  // colour, and they are drawn on the panel.
  setAutoFillBackground(true);
  followColourScheme();
  createKeys();
  setGeometry(0, 0, width, line.height());
  // Stacked under every control made before it, as if it had been made first.
  lower();
  slideTimer_ = new QTimer(this);
  slideTimer_->setObjectName(QStringLiteral("slideTimer"));
  slideTimer_->setInterval(kSlideStepInterval);
  connect(slideTimer_, &QTimer::timeout, this, &KeypadPanel::step);
  connect(&history, &HistoryBox::recorded, this, &KeypadPanel::followNewAnswer);
  connect(&history, &HistoryBox::cleared, this, &KeypadPanel::followClearedHistory);
}

void KeypadPanel::createKeys() {
  for (std::size_t index = 0; index < kKeypadKeys.size(); ++index) {
    const KeypadKey& key = kKeypadKeys[index];
    auto* button = new QPushButton(toQString(key.caption), this);
    button->setObjectName(QLatin1String(key.objectName));
    if (!key.accessibleName.empty()) button->setAccessibleName(toQString(key.accessibleName));
    button->setAccessibleDescription(toQString(key.accessibleDescription));
    button->setGeometry(key.left, 0, key.width, kKeyHeight);
    button->setFont(japaneseGothic(key.fontPixels, true));
    // A click takes the focus, but Tab never stops on a key.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QPushButton::clicked, this, [this, &key] { runKey(key); });
    keys_[index] = button;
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

void KeypadPanel::toggle() {
  opening_ = !opening_;
  // A toggle during a slide turns it round where it is.
  if (!slideTimer_->isActive()) slideTimer_->start();
}

void KeypadPanel::step() {
  const bool finished = opening_ ? stepOpening() : stepClosing();
  if (!finished) return;
  slideTimer_->stop();
}

void KeypadPanel::placeRows(bool rowsBelowThresholdToTop) {
  for (std::size_t index = 0; index < kKeypadKeys.size(); ++index) {
    const int threshold = rowThreshold(kKeypadKeys[index].row);
    const bool out = height() >= threshold;
    if (!out && !rowsBelowThresholdToTop) continue;
    QPushButton* button = keys_[index];
    button->move(button->x(), out ? height() - threshold : 0);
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
  return y() >= line_.height() + (history_.isHidden() ? 0 : history_.height());
}

bool KeypadPanel::isBehindTheLine() const {
  // A panel the cleared history moved down before it grew is no higher than the line, yet still
  // has to go back up behind it.
  return y() == 0 && height() <= line_.height();
}

void KeypadPanel::followNewAnswer() {
  if (y() > 0) move(x(), history_.y() + history_.height());
}

void KeypadPanel::followClearedHistory() {
  if (opening_) move(x(), line_.height());
}

void KeypadPanel::moveEvent(QMoveEvent* event) {
  coverKeysBehindTheLine();
  QFrame::moveEvent(event);
}

void KeypadPanel::resizeEvent(QResizeEvent* event) {
  coverKeysBehindTheLine();
  QFrame::resizeEvent(event);
}

void KeypadPanel::followColourScheme() {
  const QPalette scheme = parentWidget() != nullptr ? parentWidget()->palette() : QPalette();
  const QColor shade = panelShade(scheme);
  // Setting it sends another palette change, which finds the shade in place.
  if (palette().color(QPalette::Window) == shade) return;
  QPalette colours = palette();
  colours.setColor(QPalette::Window, shade);
  setPalette(colours);
}

void KeypadPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) followColourScheme();
  QFrame::changeEvent(event);
}

void KeypadPanel::coverKeysBehindTheLine() {
  // A collapsed keypad lies wholly behind the line. Qt would still paint all twenty keys under
  // it at every repaint, rasterising their bold captions (and reading those glyphs from the font
  // file) for nothing. The panel itself keeps painting: the line's rounded corners are drawn
  // over its edge.
  const bool covered = !line_.isHidden() && line_.geometry().contains(geometry());
  for (QPushButton* button : keys_) {
    if (button->updatesEnabled() == covered) button->setUpdatesEnabled(!covered);
  }
}

}  // namespace pekano
