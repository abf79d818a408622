#include "ui/history_box.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui/deferred_text.h"
#include "ui/japanese_font.h"

namespace pekano {
namespace {

constexpr int kInitialHeight = 17;
constexpr int kLinePixels = 13;
// The frame and the text area's insets around the lines.
constexpr int kFramePixels = 7;
// Past this height a new answer grows the box no further.
constexpr int kGrowthLimit = 60;
// Five whole lines fill the box at its full height.
constexpr int kFullHeight = 5 * kLinePixels + kFramePixels;
// The designed glyph size. The box takes the largest size up to it whose lines the font lays
// out within kLinePixels, so that the growth rule's line pitch is the one on screen.
constexpr int kFontPixels = 13;
// Space between the frame and the text; the text area below it is a whole number of lines.
constexpr int kTextInset = 4;

QFont fontWithinLinePitch(int designedPixels, int linePitch) {
  // Unshaped, as every Gothic is: a long answer is laid out in half the time. The first size it
  // measures is the menu's, so that one costs no font of its own.
  QFont font = japaneseGothic(designedPixels);
  while (font.pixelSize() > 1 && QFontMetrics(font).lineSpacing() > linePitch) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

// A selection of the box's lines on the clipboard. It holds the lines themselves, shared with
// the box, and makes the selected text when it is first asked for.
class SelectedLines final : public DeferredText {
 public:
  SelectedLines(QStringList lines, qsizetype start, qsizetype end)
      : lines_(std::move(lines)), start_(start), end_(end) {}

  QStringList formats() const override { return {QStringLiteral("text/plain")}; }
  bool hasFormat(const QString& mimeType) const override {
    return mimeType == QLatin1String("text/plain");
  }
  qsizetype textLength() const override { return end_ - start_; }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType) const override {
    if (!hasFormat(mimeType)) return {};
    if (text_.isNull()) text_ = selectedText();
    return text_;
  }

 private:
  // The lines joined by line breaks, from start_ to end_, in one allocation, written as the
  // box's toPlainText() writes them.
  QString selectedText() const {
    QString text;
    text.reserve(end_ - start_);
    qsizetype lineStart = 0;
    for (const QString& line : lines_) {
      const qsizetype lineEnd = lineStart + line.size();  // where its line break stands
      if (lineEnd >= start_) {
        const qsizetype from = std::max(start_ - lineStart, qsizetype{0});
        const qsizetype to = std::min(end_ - lineStart, line.size());
        text += QStringView(line).sliced(from, to - from);
        if (lineEnd < end_) text += u'\n';
      }
      lineStart = lineEnd + 1;
      if (lineStart >= end_) break;
    }
    for (QChar& unit : text) {
      if (unit == QChar::LineSeparator) unit = u'\n';
      if (unit == QChar::Nbsp) unit = u' ';
    }
    return text;
  }

  const QStringList lines_;
  const qsizetype start_;
  const qsizetype end_;
  mutable QString text_;
};

// Where a wrapped line may start: before an operator or "=", so that a number is never split
// across two lines. The sign of an exponent, as in 3E-5, belongs to its number.
bool startsTerm(QStringView text, qsizetype at) {
  const QChar unit = text[at];
  const bool sign = unit == u'+' || unit == u'-';
  if (sign && at > 0 && (text[at - 1] == u'E' || text[at - 1] == u'e')) return false;
  return sign || unit == u'*' || unit == u'/' || unit == u'=';
}

// Lays the box's blocks out as the plain text layout does, then moves each break that would
// split a number back to the last place in its line where a term starts. Qt's own line breaking
// finds no such place between digits and operators, and asking it for word boundaries made a
// long answer's layout quadratic; here each line is searched back once, over no more than its
// own characters. A number longer than the line still breaks where the line is full. The text
// itself is not touched, so copies and what a screen reader reads stay the answer lines.
class TermWrappingLayout final : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  // The plain layout lays a block out when it is first asked for it here; the breaks are moved
  // right after, once per layout, not on every later question.
  QRectF blockBoundingRect(const QTextBlock& block) const override {
    if (block.isValid() && block.layout()->lineCount() == 0) {
      QPlainTextDocumentLayout::blockBoundingRect(block);
      const_cast<TermWrappingLayout*>(this)->wrapBetweenTerms(block);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
  }

 protected:
  // An edit inside one block is laid out again at once; any other change leaves its blocks
  // without a layout until they are asked for.
  void documentChanged(int from, int charsRemoved, int charsAdded) override {
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    const QTextBlock block = document()->findBlock(from);
    if (block.isValid() && block.layout()->lineCount() > 0 && wrapBetweenTerms(block)) {
      emit update();
    }
  }

 private:
  // The last place after `start` and before `end` where a term starts, when `end` itself is not
  // one; 0 when the line may break at `end`.
  static qsizetype termStartWithin(QStringView text, qsizetype start, qsizetype end) {
    if (end >= text.size() || startsTerm(text, end) || text[end - 1] == QChar::LineSeparator) {
      return 0;
    }
    for (qsizetype at = end - 1; at > start; --at) {
      if (startsTerm(text, at)) return at;
    }
    return 0;
  }

  // Lays the block out again with its breaks between terms. Returns whether that changed the
  // number of lines the document displays.
  bool wrapBetweenTerms(const QTextBlock& block) {
    QTextLayout& layout = *block.layout();
    if (layout.lineCount() < 2) return false;
    const QString text = block.text();
    const qreal width = layout.lineAt(0).width();
    const qreal margin = document()->documentMargin();
    const int linesBefore = document()->lineCount();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      const qsizetype start = line.textStart();
      const qsizetype breakAt = termStartWithin(text, start, start + line.textLength());
      if (breakAt > 0) line.setNumColumns(static_cast<int>(breakAt - start), width);
      line.setPosition(QPointF(margin, height));
      height += line.height();
      if (line.leading() < 0) height += std::ceil(line.leading());
    }
    layout.endLayout();
    const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout.lineCount() : 0);
    if (document()->lineCount() == linesBefore) return false;
    emit documentSizeChanged(documentSize());
    return true;
  }
};

}  // namespace

HistoryBox::HistoryBox(int width, const QWidget& line, QWidget* parent) : QPlainTextEdit(parent) {
  auto* lines = new QTextDocument(this);
  lines->setDocumentLayout(new TermWrappingLayout(lines));
  // Measured on the viewport, as the box's own first document is.
  lines->documentLayout()->setPaintDevice(viewport());
  setDocument(lines);
  setGeometry(0, line.geometry().bottom(), width, kInitialHeight);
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
  // The lines are broken anywhere, and the layout above moves each break to where a term starts.
  setWordWrapMode(QTextOption::WrapAnywhere);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int charsAdded) { followChange(position, charsAdded); });
  hide();
}

void HistoryBox::record(const QString& answerLine) {
  if (isHidden()) show();
  appendPlainText(answerLine);
  if (height() <= kGrowthLimit) {
    // Room for one line more than it displays: the next answer's.
    resize(width(), std::min((displayedLineCount() + 1) * kLinePixels + kFramePixels, kFullHeight));
  }
  emit recorded();
}

void HistoryBox::clearHistory() {
  clear();
  hide();
  emit cleared();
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
  return new SelectedLines(lines_, selection.selectionStart(), selection.selectionEnd());
}

void HistoryBox::followChange(int position, int charsAdded) {
  // The text before the change is as it was, and so is the text after it: the blocks from the
  // one the change starts in to the one it ends in replace as many lines as the document now
  // has more or fewer blocks than before, plus one.
  const QTextDocument* text = document();
  const int last = text->characterCount() - 1;
  const QTextBlock first = text->findBlock(std::min(position, last));
  const QTextBlock end = text->findBlock(std::min(position + charsAdded, last));
  const auto changed = static_cast<qsizetype>(end.blockNumber() - first.blockNumber() + 1);
  const qsizetype replaced = changed - (text->blockCount() - lines_.size());
  const qsizetype at = first.blockNumber();
  if (replaced < 1 || at + replaced > lines_.size()) {
    // Not a change the document could have made; read every block again.
    lines_.clear();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
      lines_.append(block.text());
    }
    return;
  }
  // A change at the very end of a line, such as an answer appended, leaves that line as it
  // was; it is kept instead of copied again.
  const int keptLength = position - first.position();
  const bool firstKept =
      first != end && first.length() - 1 == keptLength && lines_[at].size() == keptLength;
  lines_.remove(at + (firstKept ? 1 : 0), replaced - (firstKept ? 1 : 0));
  qsizetype index = at + (firstKept ? 1 : 0);
  for (QTextBlock block = firstKept ? first.next() : first; block.isValid(); block = block.next()) {
    lines_.insert(index++, block.text());
    if (block == end) break;
  }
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
