/*
 * Turns one fuzzer input into one check of the calculator and aborts the process when the outcome
 * is not a defined one. The first byte picks the check and the remaining bytes are its data.
 * Expressions and reductions run through the engine and, when short enough, through the literal
 * reference; each outcome is flattened to a string, so one comparison covers value, failure and
 * window state. The number checks have no reference and test instead that a printed double reads
 * back. A CalcError counts as a legitimate outcome as long as its kind is known and it has a
 * message.
 */
#include "fuzz/fuzz_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/answer.h"
#include "engine/classify_reduce.h"
#include "engine/text_ops.h"
#include "engine/utf8.h"
#include "tests/reference/literal_engine.h"

namespace pekano::fuzz {
namespace {

// The reference rescans the whole text for every operation; beyond this it would slow the
// fuzzer down without finding more.
constexpr std::size_t kReferenceUnits = 400;

// Ends the process instead of throwing, so the CalcError handlers around the checks cannot take a
// broken check for an ordinary failure, and libFuzzer records the input as a crash.
[[noreturn]] void undefinedOutcome(const std::string& what) {
  std::fprintf(stderr, "undefined outcome: %s\n", what.c_str());
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) undefinedOutcome(what);
}

Text capped(Text text) {
  // The cut counts UTF-16 units and may split a surrogate pair; the lone half stays in the line
  // and is printed as U+FFFD.
  if (text.size() > kMaxLineUnits) text.resize(kMaxLineUnits);
  return text;
}

// A window that keeps what the answer command did to it.
class FuzzLine final : public ExpressionLine {
 public:
  explicit FuzzLine(Text text) : text_(std::move(text)) {}

  Text lineText() const override { return text_; }
  void setLineText(const Text& text) override {
    // Writing back the same text does not count, so writes_ tells whether the line really changed
    // at some point.
    if (text == text_) return;
    text_ = text;
    ++writes_;
  }
  void setCaption(const Text& caption) override { caption_ = caption; }
  void focusLine() override { focused_ = true; }
  void setCaretPosition(int position) override { caret_ = position; }
  int modeValue() const override { return mode_; }
  void setModeValue(int value) override { mode_ = value; }
  void enableTimer() override { timer_ = true; }

  std::string describe() const {
    return "line " + toUtf8(text_) + " writes " + std::to_string(writes_) + " caption " +
           toUtf8(caption_) + " focus " + std::to_string(focused_) + " caret " +
           std::to_string(caret_) + " mode " + std::to_string(mode_) + " timer " +
           std::to_string(timer_);
  }

  const Text& text() const { return text_; }
  int writes() const { return writes_; }
  bool timerEnabled() const { return timer_; }

 private:
  Text text_;
  Text caption_;
  int writes_ = 0;
  bool focused_ = false;
  int caret_ = -1;
  int mode_ = mode::kIdle;
  bool timer_ = false;
};

bool isKnownKind(FailureKind kind) {
  return kind == FailureKind::Conversion || kind == FailureKind::DivisionByZero ||
         kind == FailureKind::InvalidOperation || kind == FailureKind::Overflow;
}

std::string describeFailure(const CalcError& error) {
  require(isKnownKind(error.kind()), "unknown failure kind");
  require(!error.message().empty(), "failure without a message");
  return "failure " + std::to_string(static_cast<int>(error.kind())) + ' ' +
         toUtf8(error.message());
}

using AnswerCommand = void (*)(ExpressionLine&, WindowFields&);

// Runs the answer command on a line and checks that it ended in one of its defined outcomes.
std::string answerOutcome(AnswerCommand command, const Text& line) {
  FuzzLine window(line);
  WindowFields fields;
  std::string outcome;
  try {
    command(window, fields);
    // A window starts in mode::kIdle, so the empty line must be sorted out before that mode is
    // read as a failed check.
    if (line.empty()) {
      require(window.writes() == 0 && !window.timerEnabled(), "an empty line was touched");
    } else if (window.modeValue() == mode::kIdle) {
      require(fields.str == u"e1" || fields.str == u"e4", "stopped without a status code");
      require(window.timerEnabled() && window.text() == line, "status code without its effects");
    } else {
      require(window.modeValue() == mode::kAnswerShowing, "unknown mode after an answer");
      require(window.text().find(u'=') != Text::npos, "answer line without \"=\"");
      require(fields.mstr == window.text(), "answer line not kept for the history");
    }
  } catch (const CalcError& error) {
    // The window is still described after a failure, so whatever the command wrote before throwing
    // is compared too.
    outcome = describeFailure(error) + '\n';
  }
  return outcome + window.describe() + "\nstr " + toUtf8(fields.str) + "\nmstr " +
         toUtf8(fields.mstr) + "\nnum " + std::to_string(fields.num);
}

void runAnswer(const Text& line) {
  // The engine runs first at every length, so long lines still go through the checks in
  // answerOutcome even though nothing is compared.
  const std::string engine = answerOutcome(anser, line);
  if (line.size() > kReferenceUnits) return;
  const std::string reference = answerOutcome(literal::anser, line);
  if (engine != reference) {
    undefinedOutcome("the engine and the reference differ on 「" + toUtf8(line) + "」\nengine:\n" +
                     engine + "\nreference:\n" + reference);
  }
}

std::string reductionOutcome(Text (*reduce)(Text), const Text& flat) {
  try {
    return "value " + toUtf8(reduce(flat));
  } catch (const CalcError& error) {
    return describeFailure(error);
  }
}

void runReduction(const Text& flat) {
  const std::string engine = reductionOutcome(pans, flat);
  if (flat.size() > kReferenceUnits) return;
  const std::string reference = reductionOutcome(literal::pans, flat);
  if (engine != reference) {
    undefinedOutcome("the engine and the reference reduce 「" + toUtf8(flat) +
                     "」 differently\nengine: " + engine + "\nreference: " + reference);
  }
}

// A printed number reads back, to within the 15 digits it was printed with.
void checkPrintedNumber(double value) {
  const Text printed = FloatToStr(value);
  require(!printed.empty(), "FloatToStr gave the empty text");
  require(printed.find_first_not_of(u"0123456789.-E") == Text::npos,
          "FloatToStr wrote a character outside a number");
  const double reread = storeAsDouble(StrToFloat(printed));
  // Fifteen digits round by at most 5e-15 of the value, so 1e-14 leaves a factor of two: 1000 may
  // be off by 1e-11. The floor of 1e-320 takes over near zero, where the relative share shrinks to
  // nothing.
  const double tolerance = std::max(std::fabs(value) * 1e-14, 1e-320);
  require(std::fabs(reread - value) <= tolerance, "a printed number reads back as another value");
}

void runStrToFloat(const Text& text) {
  double value = 0;
  try {
    value = storeAsDouble(StrToFloat(text));
  } catch (const CalcError& error) {
    require(error.kind() == FailureKind::Conversion || error.kind() == FailureKind::Overflow,
            "reading a number failed with an arithmetic failure");
    // Called for the checks inside it; the returned text is not needed.
    describeFailure(error);
    return;
  }
  checkPrintedNumber(value);
}

void runFloatToStr(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return;
  double value = 0;
  // The bytes have no guaranteed alignment, so they are copied rather than read through a double
  // pointer. Bytes beyond the size of a double are ignored.
  std::memcpy(&value, data, sizeof value);
  // Infinities and NaNs never reach FloatToStr: every operation and conversion fails before it
  // would produce one.
  if (!std::isfinite(value)) return;
  checkPrintedNumber(value);
}

Text fromUtf16Units(const std::uint8_t* data, std::size_t size) {
  Text text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    // The low byte comes first: 31 00 gives "1". An odd last byte is dropped, and any unit can
    // arise, lone surrogates included.
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  return text;
}

Text fromUtf8Bytes(const std::uint8_t* data, std::size_t size) {
  return fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace

void runInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::uint8_t selector = data[0];
  const std::uint8_t* rest = data + 1;
  const std::size_t restSize = size - 1;
  // A first byte of 7 gives 2 and so reads a number. Saved inputs depend on this mapping: changing
  // the divisor or the case order makes them exercise another check.
  switch (selector % 5) {
    case 0:
      runAnswer(capped(fromUtf8Bytes(rest, restSize)));
      break;
    case 1:
      runAnswer(capped(fromUtf16Units(rest, restSize)));
      break;
    case 2:
      runStrToFloat(capped(fromUtf8Bytes(rest, restSize)));
      break;
    case 3:
      runFloatToStr(rest, restSize);
      break;
    default:
      runReduction(capped(fromUtf8Bytes(rest, restSize)));
      break;
  }
}

}  // namespace pekano::fuzz
