#include "ui/history_menu.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

#include "ui/main_window.h"

namespace pekano {

LineAfterAnswer lineAfterAnswerEdit(const QString& answerLine, const QString& editedLine,
                                    int caret) {
  // The edit replaced answerLine[prefix, end - suffix) by editedLine[prefix, end - suffix).
  const auto shorter = std::min(answerLine.size(), editedLine.size());
  qsizetype prefix = 0;
  while (prefix < shorter && answerLine[prefix] == editedLine[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         answerLine[answerLine.size() - 1 - suffix] == editedLine[editedLine.size() - 1 - suffix]) {
    ++suffix;
  }
  const qsizetype equals = answerLine.indexOf(u'=');
  if (equals >= 0 && prefix >= equals) {
    const QString inserted = editedLine.mid(prefix, editedLine.size() - prefix - suffix);
    const QString line = answerLine.left(equals) + inserted;
    return {line, static_cast<int>(line.size())};
  }
  const qsizetype cut = editedLine.indexOf(u'=');
  const QString line = cut >= 0 ? editedLine.left(cut) : editedLine;
  return {line, std::min(caret, static_cast<int>(line.size()))};
}

int displayedLineCount(const QPlainTextEdit& box) {
  const QTextDocument* document = box.document();
  if (document->isEmpty()) return 0;
  QAbstractTextDocumentLayout* layout = document->documentLayout();
  int lines = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const bool emptyAfterLastBreak =
        !block.next().isValid() && block.text().isEmpty() && block != document->begin();
    if (emptyAfterLastBreak) break;
    layout->blockBoundingRect(block);  // lays the block out at the box's width if still needed
    lines += std::max(1, block.layout()->lineCount());
  }
  return lines;
}

void TForm1::Edit1Change() {
  const QString previous = previousLineText_;
  const QString current = Edit1->text();
  previousLineText_ = current;
  if (modeValue() != mode::kAnswerShowing) return;

  // The answer line goes into the history.
  if (Memo1->isHidden()) Memo1->show();
  Memo1->appendPlainText(QString::fromStdU16String(fields.mstr));
  if (Memo1->height() <= kHistoryGrowthLimit) {
    Memo1->resize(Memo1->width(),
                  displayedLineCount(*Memo1) * kHistoryLinePixels + kHistoryFramePixels);
  }
  // An open keypad stays under the history.
  if (Panel1->y() > 0) Panel1->move(Panel1->x(), Memo1->y() + Memo1->height());
  setModeValue(mode::kIdle);

  // The line goes back to the expression for further editing, keeping the user's edit.
  const LineAfterAnswer after = lineAfterAnswerEdit(previous, current, Edit1->cursorPosition());
  setLineText(after.text.toStdU16String());
  Edit1->setCursorPosition(after.caret);
}

void TForm1::N1Click() {
  close();
}

void TForm1::N2Click() {
  setLineText({});
}

void TForm1::N6Click() {
  Edit1->paste();
}

void TForm1::N3Click() {
  // The answer is everything after the last "="; the line, its caret and its selection stay.
  const QString line = Edit1->text();
  const qsizetype equals = line.lastIndexOf(u'=');
  if (equals < 0) return;
  QGuiApplication::clipboard()->setText(line.mid(equals + 1));
}

void TForm1::N4Click() {
  Memo1->clear();
  Memo1->hide();
  // The height stays: once the box has reached its full height it keeps it for later answers.
  if (N5->text() == kHideKeypadCaption) Panel1->move(Panel1->x(), Edit1->height());
}

}  // namespace pekano
