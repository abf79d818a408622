// A window reduced to what the answer command touches: the line's text and the mode value.
// From a fresh state the mode stays idle until the answer is complete, so the line's change
// handler would do nothing and is left out. Used by the developer tool and the benchmark.
#pragma once

#include <utility>

#include "engine/answer.h"

namespace pekano {

class PlainLine final : public ExpressionLine {
 public:
  explicit PlainLine(Text text) : text_(std::move(text)) {}

  Text lineText() const override { return text_; }
  void setLineText(const Text& text) override { text_ = text; }
  void setCaption(const Text&) override {}
  void focusLine() override {}
  void setCaretPosition(int) override {}
  int modeValue() const override { return mode_; }
  void setModeValue(int value) override { mode_ = value; }
  void enableTimer() override {}

 private:
  Text text_;
  int mode_ = mode::kIdle;
};

}  // namespace pekano
