/*
 * Steps through the answered expressions by an index that counts only while the line still equals
 * the expression it points to; an edited line starts again from the newest and becomes the draft.
 */
#include "ui/expression_recall.h"

namespace pekano {

void ExpressionRecall::remember(const QString& expression) {
  shown_.reset();
  if (!expressions_.empty() && expressions_.back() == expression) return;
  expressions_.push_back(expression);
}

void ExpressionRecall::forgetAll() {
  expressions_.clear();
  shown_.reset();
  draft_ = {};
}

std::optional<TextAndCaret> ExpressionRecall::back(const QString& line, int caret,
                                                   bool answerShowing) {
  if (expressions_.empty()) return std::nullopt;
  if (answerShowing || !showing(line)) {
    // The next step down from the newest is the draft.
    draft_ = answerShowing ? TextAndCaret{} : TextAndCaret{line, caret};
    return shownAt(expressions_.size() - 1);
  }
  if (*shown_ == 0) return std::nullopt;
  return shownAt(*shown_ - 1);
}

std::optional<TextAndCaret> ExpressionRecall::forward(const QString& line) {
  if (!showing(line)) return std::nullopt;
  // With three kept, index 1 moves on to 2; from 2, 3 < 3 fails and the draft comes back.
  if (*shown_ + 1 < expressions_.size()) return shownAt(*shown_ + 1);
  shown_.reset();
  return draft_;
}

bool ExpressionRecall::showing(const QString& line) const {
  // remember and forgetAll reset shown_ whenever they change the list, so the index stays in
  // range.
  return shown_ && expressions_[*shown_] == line;
}

TextAndCaret ExpressionRecall::shownAt(std::size_t index) {
  shown_ = index;
  const QString& expression = expressions_[index];
  return {expression, static_cast<int>(expression.size())};
}

}  // namespace pekano
