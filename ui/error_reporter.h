// How the window shows a calculation that failed. The program shows a modal message box; the
// tests put a recorder in its place, so that no test ever waits for a box to be dismissed.
#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace pekano {

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  // text is the failure's message as the box shows it, full stop included.
  virtual void reportFailure(const QString& text) = 0;
};

// Shows each failure in a modal critical message box over the given window.
class MessageBoxReporter final : public ErrorReporter {
 public:
  explicit MessageBoxReporter(QWidget* parent) : parent_(parent) {}
  void reportFailure(const QString& text) override;

 private:
  QWidget* parent_;
};

// The box MessageBoxReporter runs, built but not yet shown.
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& text);

// The text as the box displays it. A conversion failure quotes the operand it could not read,
// which can be the whole 32,767-character line; the box cannot break a text without spaces, so
// it would stretch across the whole screen and still cut the operand and its closing quote off.
// A quoted text longer than kLongestQuotedText is shortened in its middle to kQuotedTextEnds
// characters at each end with "…" between. Other texts are shown whole.
inline constexpr int kLongestQuotedText = 64;
inline constexpr int kQuotedTextEnds = 30;
QString errorBoxDisplayText(const QString& text);

}  // namespace pekano
