#include "ui/history_box.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <algorithm>

#include "ui/japanese_font.h"

namespace pekano {
namespace {

QFont fontWithinLinePitch(int designedPixels, int linePitch) {
  QFont font = japaneseGothic(designedPixels);
  // Digits and signs need no OpenType shaping; without it a long answer is laid out in half the
  // time.
  font.setStyleStrategy(QFont::PreferNoShaping);
  while (font.pixelSize() > 1 && QFontMetrics(font).lineSpacing() > linePitch) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

}  // namespace

HistoryBox::HistoryBox(int width, QWidget* parent) : QPlainTextEdit(parent) {
  setGeometry(0, kTop, width, kInitialHeight);
  setFont(fontWithinLinePitch(kFontPixels, kLinePixels));
  // The inset is kept by the viewport's margins instead of the document's, so that lines start
  // at the text area's top whether the box is scrolled or not.
  document()->setDocumentMargin(0);
  setBackgroundRole(QPalette::Base);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // An answer line has nowhere to break between words: Qt, asked to prefer word boundaries,
  // searches the rest of the line for one before every line it breaks anywhere, which makes a
  // long answer's layout grow with the square of its length (65,535 characters took 150 ms).
  // Breaking anywhere from the start gives the same lines.
  setWordWrapMode(QTextOption::WrapAnywhere);
  setTabChangesFocus(true);
  hide();
}

void HistoryBox::record(const QString& answerLine) {
  if (isHidden()) show();
  appendPlainText(answerLine);
  if (height() <= kGrowthLimit) {
    resize(width(), std::min(displayedLineCount() * kLinePixels + kFramePixels, kFullHeight));
  }
}

void HistoryBox::clearHistory() {
  clear();
  hide();
}

void HistoryBox::resizeEvent(QResizeEvent* event) {
  fitTextAreaToWholeLines();
  QPlainTextEdit::resizeEvent(event);
}

void HistoryBox::fitTextAreaToWholeLines() {
  const int pitch = std::max(1, fontMetrics().lineSpacing());
  const int available = height() - 2 * frameWidth() - kTextInset;
  // The box scrolls its last line into view when a whole line fits below one pixel of the
  // text area, so the area is one pixel more than its lines.
  const int spare = std::max(0, available - 1) % pitch;
  setViewportMargins(kTextInset, kTextInset, kTextInset, spare);
}

void HistoryBox::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  const QColor background = viewport()->palette().color(viewport()->backgroundRole());
  const qreal areaHeight = viewport()->height();
  const QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const qreal blockTop = blockBoundingGeometry(block).translated(offset).top();
    if (blockTop >= areaHeight) break;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const QRectF area(0, blockTop + line.y(), viewport()->width(), line.height());
      const bool cut = area.top() < 0 || area.bottom() > areaHeight;
      if (cut && area.bottom() > 0 && area.top() < areaHeight) painter.fillRect(area, background);
    }
  }
}

QMimeData* HistoryBox::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  // The box's plain text has one character for each of the document's, its separators written
  // as line breaks, in a single copy; QTextCursor::selectedText() grows its copy piece by piece.
  QString text = document()->toPlainText();
  text.truncate(selection.selectionEnd());
  text.remove(0, selection.selectionStart());
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

int HistoryBox::displayedLineCount() const {
  const QTextDocument* text = document();
  if (text->isEmpty()) return 0;
  QAbstractTextDocumentLayout* layout = text->documentLayout();
  int lines = 0;
  for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
    const bool emptyAfterLastBreak =
        !block.next().isValid() && block.text().isEmpty() && block != text->begin();
    if (emptyAfterLastBreak) break;
    layout->blockBoundingRect(block);  // lays the block out at the box's width if still needed
    lines += std::max(1, block.layout()->lineCount());
  }
  return lines;
}

}  // namespace pekano
