// The box under the expression line that keeps the answer lines. A wrapped answer breaks before
// an operator or "=", never inside a number, unless the number alone is wider than the box.
#pragma once

#include <QPlainTextEdit>

namespace pekano {

class HistoryBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Grows by one line height per displayed line, 33, 46, 59, then 72 pixels, where it holds five
  // whole lines; then it keeps its height and scrolls. A long wrapped answer grows it no further
  // than that either, so that the window never outgrows the screen.
  // Starts hidden, its top on the bottom row of the line it sits under, the two frames sharing it.
  HistoryBox(int width, const QWidget& line, QWidget* parent);

  // Shows the box if needed, appends the answer line and grows by the rule above.
  void record(const QString& answerLine);

  // Empties and hides the box. The height stays: once the box has reached its full height it
  // keeps it for later answers.
  void clearHistory();

  // The number of lines the box displays, each wrapped line counted once per displayed line, an
  // empty line after the last line break not counted.
  int displayedLineCount() const;

 signals:
  // Sent once an answer line is in, the box shown and grown.
  void recorded();
  // Sent once the box is empty and hidden.
  void cleared();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Scrolled into a wrapped answer, the box would show the last pixel row of the line above the
  // first whole one; a line the box cannot show whole is not shown at all.
  void paintEvent(QPaintEvent* event) override;
  // What a copy or a drag takes from the box: the selection as plain text. QPlainTextEdit would
  // first copy the selection into a document of its own, for rich text no one gets from a box of
  // plain lines; for a selection of a whole long history that took 80 ms. The copy keeps the
  // box's lines themselves, shared, and makes its text only when it is pasted.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // Ends the text area on a line boundary, whatever height the box has.
  void fitTextAreaToWholeLines();

  // Keeps lines_ the text of the document's blocks after a change of the document.
  void followChange(int position, int charsAdded);

  // The text of each of the document's blocks, the recorded answers and whatever the user typed
  // into the box, shared with the copies on the clipboard.
  QStringList lines_{QString()};
};

}  // namespace pekano
