// answer-lines: runs the answer command on each line of standard input (UTF-8), each from a fresh
// window state, and prints one line per input:
//   ok<TAB><line after>
//   status<TAB>e1 | status<TAB>e4
//   fail<TAB><conv|zerodiv|invalid|overflow><TAB><message><TAB><line after>
//   empty
// Backslash and tab inside fields are written as \\ and \t.
#include <iostream>
#include <string>

#include "engine/answer.h"
#include "engine/utf8.h"

namespace {

using pekano::Text;

// A window reduced to what the answer command touches. From a fresh state the mode stays idle
// until the answer is complete, so the line's change handler would do nothing and is left out.
class PlainLine final : public pekano::ExpressionLine {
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
  int mode_ = pekano::mode::kIdle;
};

std::string escaped(const Text& field) {
  std::string out;
  for (const char c : pekano::toUtf8(field)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

const char* kindName(pekano::FailureKind kind) {
  switch (kind) {
    case pekano::FailureKind::Conversion:
      return "conv";
    case pekano::FailureKind::DivisionByZero:
      return "zerodiv";
    case pekano::FailureKind::InvalidOperation:
      return "invalid";
    case pekano::FailureKind::Overflow:
      return "overflow";
  }
  return "?";
}

std::string answerLine(const std::string& input) {
  if (input.empty()) return "empty";
  PlainLine line(pekano::fromUtf8(input));
  pekano::WindowFields fields;
  try {
    pekano::anser(line, fields);
  } catch (const pekano::CalcError& error) {
    return std::string("fail\t") + kindName(error.kind()) + '\t' + escaped(error.message()) + '\t' +
           escaped(line.lineText());
  }
  if (line.modeValue() == pekano::mode::kIdle) return "status\t" + escaped(fields.str);
  return "ok\t" + escaped(line.lineText());
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string input;
  while (std::getline(std::cin, input)) {
    if (!input.empty() && input.back() == '\r') input.pop_back();
    std::cout << answerLine(input) << '\n';
  }
  return 0;
}
