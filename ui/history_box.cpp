#include "ui/history_box.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <algorithm>

#include "ui/japanese_font.h"

namespace pekano {

HistoryBox::HistoryBox(int width, QWidget* parent) : QPlainTextEdit(parent) {
  setGeometry(0, kTop, width, kInitialHeight);
  setFont(japaneseGothic(kFontPixels));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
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
