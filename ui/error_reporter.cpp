/*
 * Shows a failure in a modal box, its text first shortened in the middle if it opens with an
 * overlong quoted operand.
 */
#include "ui/error_reporter.h"

#include <QMessageBox>

#include "ui/texts.h"

namespace pekano {

void MessageBoxReporter::reportFailure(const QString& text) {
  makeErrorBox(parent_, text)->exec();
}

std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, texts::kApplicationTitle,
                                           errorBoxDisplayText(text), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  return box;
}

QString errorBoxDisplayText(const QString& text) {
  // The conversion message has the form "'<operand>' は…"; only the operand is ever long.
  if (!text.startsWith(u'\'')) return text;
  const qsizetype close = text.lastIndexOf(u'\'');
  // A lone opening quote gives close 0 and a length of -1, so the text returns whole. At 65 quoted
  // characters, 30 + "…" + 30 leaves 61, and mid(close) keeps the closing quote.
  const qsizetype quotedLength = close - 1;
  if (quotedLength <= kLongestQuotedText) return text;
  const QString head = text.mid(1, kQuotedTextEnds);
  const QString tail = text.mid(close - kQuotedTextEnds, kQuotedTextEnds);
  return u'\'' + head + u'…' + tail + text.mid(close);
}

}  // namespace pekano
