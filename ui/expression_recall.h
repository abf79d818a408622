// The expressions answered in this run, brought back into the line one at a time, newest first,
// as a shell brings back its earlier commands.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "ui/text_and_caret.h"

namespace pekano {

class ExpressionRecall {
 public:
  // An answered expression becomes the newest; one equal to the newest is kept once.
  void remember(const QString& expression);
  // Forgets every expression, with the user's clearing of the history.
  void forgetAll();

  // Each step gives what the line is to show, the caret at `caret`.
  // One step further back from the line as it stands. Unless the line still shows the
  // expression the last step brought, this starts again from the newest, keeping the line as
  // the draft that a step forward past the newest brings back; an answer line leaves no draft,
  // the first step giving its own expression. Nothing at the oldest or when nothing is kept.
  std::optional<TextAndCaret> back(const QString& line, int caret, bool answerShowing);
  // One step towards the newest, and past it to the draft; nothing unless the line still shows
  // the expression the last step brought.
  std::optional<TextAndCaret> forward(const QString& line);

 private:
  bool showing(const QString& line) const;
  TextAndCaret shownAt(std::size_t index);

  std::vector<QString> expressions_;  // oldest first
  // The expression the line was last given, while it may still show it.
  std::optional<std::size_t> shown_;
  TextAndCaret draft_;
};

}  // namespace pekano
