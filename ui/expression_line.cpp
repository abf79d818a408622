#include "ui/expression_line.h"

#include <QKeyEvent>
#include <QValidator>
#include <utility>

#include "ui/japanese_font.h"

namespace pekano {
namespace {}  // namespace

// The line asks its validator about every change of its text before the change shows, typing,
// pasting, deleting, undoing, dropping and the program's own writes alike, and the validator
// may rewrite the change. The one place that sees every edit of a shown answer line as it comes;
// what the rules decide beyond the text waits until the edit has shown.
class ExpressionLine::FirstEditOfAnswer final : public QValidator {
 public:
  explicit FirstEditOfAnswer(ExpressionLine& line) : QValidator(&line), line_(line) {}

  State validate(QString& text, int& caret) const override {
    if (std::optional<LineChange> change = line_.rules_.edit({text, caret})) {
      text = change->line.text;
      caret = change->line.caret;
      line_.limitAfterEdit_ = change->typingLimit;
      line_.answerLeftToSend_ = std::move(change->answerLeft);
    }
    return Acceptable;
  }

 private:
  ExpressionLine& line_;
};

// An edit of the line's own, from an event or a call; answerLeft goes once the outermost ends.
class ExpressionLine::EditScope {
 public:
  explicit EditScope(ExpressionLine& line) : line_(line) { ++line_.editDepth_; }
  ~EditScope() {
    --line_.editDepth_;
    line_.sendAnswerLeft();
  }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  ExpressionLine& line_;
};

ExpressionLine::ExpressionLine(QWidget* parent) : FittingPasteEdit(parent) {
  setMaxLength(kTypingLimit);
  // Expressions are typed in ASCII or pasted; a composing input method only gets in the way.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setValidator(new FirstEditOfAnswer(*this));
  connect(this, &QLineEdit::textChanged, this, &ExpressionLine::afterTextChanged);
  dropShaping();
}

bool ExpressionLine::dropShaping() {
  if (font().styleStrategy() & QFont::PreferNoShaping) return false;
  setFont(unshaped(font()));
  return true;
}

void ExpressionLine::changeEvent(QEvent* event) {
  // Setting the font again comes back here once, with the font as it should be.
  if (event->type() == QEvent::FontChange && dropShaping()) return;
  FittingPasteEdit::changeEvent(event);
}

bool ExpressionLine::event(QEvent* event) {
  const EditScope scope(*this);
  return FittingPasteEdit::event(event);
}

void ExpressionLine::afterTextChanged() {
  if (limitAfterEdit_) narrowLimitTo(*std::exchange(limitAfterEdit_, std::nullopt));
  // A status message is about the text it came with.
  if (!accessibleDescription().isEmpty()) setAccessibleDescription({});
  // An edit from outside the line's own, QLineEdit's slots called directly, has no scope to end.
  sendAnswerLeft();
}

void ExpressionLine::sendAnswerLeft() {
  if (editDepth_ > 0 || !answerLeftToSend_) return;
  emit answerLeft(*std::exchange(answerLeftToSend_, std::nullopt));
}

void ExpressionLine::writeText(const QString& text, int editEnd) {
  const EditScope scope(*this);
  if (const std::optional<LineChange> change = rules_.write(this->text(), {text, editEnd})) {
    applyWrite(*change);
  }
}

void ExpressionLine::showAnswer(const QString& answerLine) {
  const EditScope scope(*this);
  applyWrite(rules_.showAnswer(answerLine));
  setFocus(Qt::OtherFocusReason);
  placeCaret(static_cast<int>(text().size()));
}

std::optional<QString> ExpressionLine::textAfterLastEquals() const {
  return pekano::textAfterLastEquals(text());
}

void ExpressionLine::applyWrite(const LineChange& change) {
  answerLeftToSend_ = change.answerLeft;
  if (change.typingLimit > maxLength()) setMaxLength(change.typingLimit);
  setText(change.line.text);
  if (change.typingLimit < maxLength()) setMaxLength(change.typingLimit);
  placeCaret(change.line.caret);
}

void ExpressionLine::narrowLimitTo(int limit) {
  if (limit >= maxLength()) return;
  // A new limit puts the caret at the end of the line.
  const int caret = cursorPosition();
  setMaxLength(limit);
  setCursorPosition(caret);
}

int ExpressionLine::keypadCaret() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

void ExpressionLine::insertAtCaret(char16_t character) {
  applyKeypadEdit(rules_.insertFromKeypad(text(), keypadCaret(), character));
}

void ExpressionLine::deleteBeforeCaret() {
  applyKeypadEdit(rules_.deleteFromKeypad(text(), keypadCaret()));
}

void ExpressionLine::clearFromKeypad() {
  applyKeypadEdit(rules_.clearFromKeypad(text()));
}

void ExpressionLine::applyKeypadEdit(const KeypadEdit& edit) {
  const EditScope scope(*this);
  if (edit.change) applyWrite(*edit.change);
  // The key took the focus, and taking it back selects everything; placing the caret drops that
  // selection again.
  setFocus(Qt::OtherFocusReason);
  placeCaret(edit.caret);
}

QVariant ExpressionLine::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return false;
  return FittingPasteEdit::inputMethodQuery(query);
}

ExpressionLine::PasteOutcome ExpressionLine::pasteIfItFits() {
  const EditScope scope(*this);
  return FittingPasteEdit::pasteIfItFits();
}

void ExpressionLine::runMenuCommand(const std::function<void()>& command) {
  const EditScope scope(*this);
  command();
}

bool ExpressionLine::fits(qsizetype length, qsizetype replaced) const {
  return rules_.pasteFits(text().size(), replaced, length);
}

void ExpressionLine::describeStatus(const QString& message) {
  setAccessibleDescription(message);
}

void ExpressionLine::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit answerRequested();
  if (recallFor(*event)) {
    event->accept();
    return;
  }
  const QString before = text();
  FittingPasteEdit::keyPressEvent(event);
  if (event != QKeySequence::Undo || text() == before) return;
  if (const std::optional<int> caret = rules_.caretAfterUndo(text())) setCursorPosition(*caret);
}

bool ExpressionLine::recallFor(const QKeyEvent& event) {
  // The numeric keypad's arrows are the same keys.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  RecallStep step{};
  if (event.key() == Qt::Key_Up) {
    step = RecallStep::Back;
  } else if (event.key() == Qt::Key_Down) {
    step = RecallStep::Forward;
  } else {
    return false;
  }
  if (const std::optional<RecallChange> recall = rules_.recall(step, {text(), cursorPosition()})) {
    applyRecall(*recall);
  }
  return true;
}

void ExpressionLine::applyRecall(const RecallChange& recall) {
  const LineChange& change = recall.change;
  if (recall.replacesText) {
    answerLeftToSend_ = change.answerLeft;
    // A longer limit empties the undo history, but the replaced text still goes into it below.
    if (change.typingLimit > maxLength()) setMaxLength(change.typingLimit);
    // Replacing the selection is one step of the undo history; setting the text would empty it.
    // With the caret at the selection's start, the replacement always moves it: a screen reader
    // says the line when the caret moves after Up or Down, also from one expression to another
    // as long.
    selectWithCaret(0, static_cast<int>(text().size()), true);
    insert(change.line.text);
    narrowLimitTo(change.typingLimit);
  }
  setCursorPosition(change.line.caret);
}

}  // namespace pekano
