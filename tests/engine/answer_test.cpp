// The answer command against a fake expression line that records what the command does to the
// window. Its change handler runs synchronously, and only when the text really changes, as the
// window's does.
#include "engine/answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

using testing::conversionMessage;
using testing::kDivisionByZeroMessage;
using testing::kInvalidOperationMessage;
using testing::kOverflowMessage;

const Text kOldCaption = u"Pekano  入力した式に間違いがあります。";
const Text kOldAnswer = u"9*9=81";

class FakeLine final : public ExpressionLine {
 public:
  Text text;
  Text caption = kOldCaption;
  int mode = mode::kIdle;
  bool focused = false;
  std::optional<int> caret;  // none until the command sets it
  bool timerEnabled = false;
  std::function<void(FakeLine&)> onChange;  // the window's change handler
  std::vector<std::string> log;             // every write, in order

  Text lineText() const override { return text; }
  void setLineText(const Text& newText) override {
    log.push_back("line " + toUtf8(newText));
    if (newText == text) return;
    text = newText;
    if (onChange) onChange(*this);
  }
  void setCaption(const Text& newCaption) override {
    log.push_back("caption " + toUtf8(newCaption));
    caption = newCaption;
  }
  void focusLine() override {
    log.push_back("focus");
    focused = true;
  }
  void setCaretPosition(int position) override {
    caret = std::min(position, Length(text));
    log.push_back("caret " + std::to_string(*caret));
  }
  int modeValue() const override { return mode; }
  void setModeValue(int value) override {
    log.push_back("mode " + std::to_string(value));
    mode = value;
  }
  void enableTimer() override {
    log.push_back("timer");
    timerEnabled = true;
  }
};

// What the window's change handler does: the first change after an answer moves the answer line
// into the history and cuts the line back to its expression.
struct HistoryRecorder {
  WindowFields& fields;
  std::vector<Text> history;
  std::vector<std::string> seen;  // "<mode> <text>" at each call

  void operator()(FakeLine& line) {
    seen.push_back(std::to_string(line.mode) + " " + toUtf8(line.text));
    if (line.mode != mode::kAnswerShowing) return;
    history.push_back(fields.mstr);
    line.mode = mode::kIdle;
    if (const auto equals = line.text.find(u'='); equals != Text::npos) {
      line.setLineText(line.text.substr(0, equals));
    }
  }
};

class AnswerTest : public ::testing::Test {
 protected:
  AnswerTest() { fields.mstr = kOldAnswer; }

  // Puts text into the line as the user would, without running the change handler.
  void typeLine(const Text& text, int startMode = mode::kIdle) {
    line.text = text;
    line.mode = startMode;
    line.onChange = std::ref(recorder);
  }

  FakeLine line;
  WindowFields fields;
  HistoryRecorder recorder{fields, {}, {}};
};

// --- Success ----------------------------------------------------------------------------------

struct SuccessRow {
  const char* name;
  Text typed;
  Text answerLine;
  Text reduced;  // what str holds afterwards: the expression with its groups replaced
};

class AnswerSucceeds : public AnswerTest, public ::testing::WithParamInterface<SuccessRow> {};

TEST_P(AnswerSucceeds, ShowsTheAnswerLine) {
  const SuccessRow& row = GetParam();
  typeLine(row.typed);
  anser(line, fields);

  EXPECT_EQ(line.text, row.answerLine);
  EXPECT_EQ(fields.str, row.reduced);
  EXPECT_EQ(line.caption, kPromptCaption);
  EXPECT_EQ(fields.mstr, row.answerLine);
  EXPECT_TRUE(line.focused);
  EXPECT_EQ(line.caret, Length(row.answerLine));
  EXPECT_EQ(line.mode, mode::kAnswerShowing);
  EXPECT_FALSE(line.timerEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AnswerSucceeds,
    ::testing::Values(
        SuccessRow{"Sum", u"1+2", u"1+2=3", u"1+2"},
        SuccessRow{"FullWidthWithImpliedProduct", u"２(３＋４)", u"2*(3+4)=14", u"2*7"},
        SuccessRow{"NegativeGroupAfterMinus", u"2-(3-5)", u"2-(3-5)=4", u"2+2"},
        SuccessRow{"NegativeGroupAfterPlus", u"2+(-3)", u"2+(-3)=-1", u"2-3"},
        SuccessRow{"NegativeGroupAfterProduct", u"2*(0-3)", u"2*(0-3)=-6", u"2*-3"},
        SuccessRow{"NegativeGroupAtTheFrontKeepsAPlus", u"-(0-3)", u"-(0-3)=+3", u"+3"},
        SuccessRow{"MissingClosingBracket", u"(1+2", u"(1+2)=3", u"3"},
        SuccessRow{"MissingOpeningBracket", u"1+2)", u"(1+2)=3", u"3"},
        SuccessRow{"NestedGroups", u"2*((1+2)*3)", u"2*((1+2)*3)=18", u"2*9"},
        SuccessRow{"TwoGroups", u"(1+2)*(3+4)", u"(1+2)*(3+4)=21", u"3*7"},
        SuccessRow{"LeadingZerosKept", u"007", u"007=007", u"007"},
        SuccessRow{"OnlyJunk", u"abc", u"=", u""},
        SuccessRow{"ThirdsThroughText", u"1/3+1/3+1/3", u"1/3+1/3+1/3=0.999999999999999",
                   u"1/3+1/3+1/3"},
        SuccessRow{"LargeResultInScientificForm", u"99999999*99999999",
                   u"99999999*99999999=9.9999998E15", u"99999999*99999999"},
        // The caret goes to the end however long the answer line is.
        SuccessRow{"LongAnswerLine", u"1111111111+2222222222+3333333333+4444444444+5555555555",
                   u"1111111111+2222222222+3333333333+4444444444+5555555555=16666666665",
                   u"1111111111+2222222222+3333333333+4444444444+5555555555"}),
    testing::RowName{});

// The faults mended in the engine, end to end.
INSTANTIATE_TEST_SUITE_P(
    MendedFaults, AnswerSucceeds,
    ::testing::Values(
        SuccessRow{"SmallResultStaysOneNumber", u"1/100000*3", u"1/100000*3=3E-5", u"1/100000*3"},
        SuccessRow{"LargeResultStaysOneNumber", u"10000000000*10000000000*2",
                   u"10000000000*10000000000*2=2E20", u"10000000000*10000000000*2"},
        SuccessRow{"SmallResultAdded", u"1/100000+1", u"1/100000+1=1.00001", u"1/100000+1"},
        SuccessRow{"PastedScientificAnswerKeepsItsValue", u"1E-5", u"1E-5=1E-5", u"1E-5"},
        SuccessRow{"AnswerLineShowsItselfAgain", u"1+2=3", u"1+2=3", u"1+2"},
        SuccessRow{"BracketAnswerLineShowsItselfAgain", u"2*(3)=6", u"2*(3)=6", u"2*3"},
        SuccessRow{"ExpressionEndingInEquals", u"1+2=", u"1+2=3", u"1+2"},
        SuccessRow{"FullWidthEqualsEndsTheExpression", u"1+2＝", u"1+2=3", u"1+2"},
        SuccessRow{"NegativeProductAfterPlus", u"1+2*-3", u"1+2*-3=-5", u"1+2*-3"},
        SuccessRow{"NegativeProductAfterMinus", u"1-2*-3", u"1-2*-3=7", u"1-2*-3"},
        SuccessRow{"NegativeGroupProductAfterPlus", u"1+2*(0-3)", u"1+2*(0-3)=-5", u"1+2*-3"},
        SuccessRow{"FullWidthPoint", u"１．５×２", u"1.5*2=3", u"1.5*2"},
        SuccessRow{"MiddleDotPoint", u"１・５×２", u"1.5*2=3", u"1.5*2"},
        SuccessRow{"TypesetMinus", u"5−3", u"5-3=2", u"5-3"}),
    testing::RowName{});

// --- Status codes -----------------------------------------------------------------------------

struct StatusRow {
  const char* name;
  Text typed;
  Text status;
};

class AnswerStops : public AnswerTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(AnswerStops, WithTheStatusCodeAndLeavesTheLine) {
  const StatusRow& row = GetParam();
  typeLine(row.typed, mode::kAnswerShowing);
  anser(line, fields);

  EXPECT_EQ(fields.str, row.status);
  EXPECT_EQ(line.mode, mode::kIdle);
  EXPECT_TRUE(line.timerEnabled);
  EXPECT_EQ(line.text, row.typed);
  EXPECT_EQ(line.caption, kOldCaption);
  EXPECT_EQ(fields.mstr, kOldAnswer);
  EXPECT_FALSE(line.focused);
  EXPECT_FALSE(line.caret.has_value());
  EXPECT_TRUE(recorder.seen.empty()) << "the line was written";
}

INSTANTIATE_TEST_SUITE_P(Checks, AnswerStops,
                         ::testing::Values(StatusRow{"TwoPluses", u"1++2", u"e1"},
                                           StatusRow{"NumberAfterBracket", u"(2)3", u"e1"},
                                           StatusRow{"NumberAfterBracketInAnAnswerLine", u"(2)3=5",
                                                     u"e1"},
                                           StatusRow{"TrailingTimes", u"2*", u"e4"},
                                           StatusRow{"TrailingFullWidthMinus", u"５－", u"e4"}),
                         testing::RowName{});

// --- Failures ---------------------------------------------------------------------------------

struct FailureRow {
  const char* name;
  Text typed;
  FailureKind kind;
  Text message;
  Text lineAfter;  // the normalised expression
  Text strAfter;   // the reduction as far as it got
};

class AnswerFails : public AnswerTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(AnswerFails, ShowingTheNormalisedExpression) {
  const FailureRow& row = GetParam();
  typeLine(row.typed);
  EXPECT_TRUE(testing::failsWith([&] { anser(line, fields); }, row.kind, row.message));

  EXPECT_EQ(line.text, row.lineAfter);
  EXPECT_EQ(fields.str, row.strAfter);
  EXPECT_EQ(line.caption, kPromptCaption);
  EXPECT_EQ(fields.mstr, kOldAnswer);
  EXPECT_FALSE(line.focused);
  EXPECT_FALSE(line.caret.has_value());
  EXPECT_EQ(line.mode, mode::kIdle);
  EXPECT_FALSE(line.timerEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AnswerFails,
    ::testing::Values(FailureRow{"DivisionByZero", u"1/0", FailureKind::DivisionByZero,
                                 kDivisionByZeroMessage, u"1/0", u"1/0"},
                      FailureRow{"ZeroByZero", u"０÷０", FailureKind::InvalidOperation,
                                 kInvalidOperationMessage, u"0/0", u"0/0"},
                      FailureRow{"Overflow", u"1E300*1E300", FailureKind::Overflow,
                                 kOverflowMessage, u"1E300*1E300", u"1E300*1E300"},
                      FailureRow{"FailingGroupIsCutOut", u"2+(1/0)", FailureKind::DivisionByZero,
                                 kDivisionByZeroMessage, u"2+(1/0)", u"2+"},
                      FailureRow{"LaterGroupsAreAlreadyReduced", u"(1/0)+(2+3)",
                                 FailureKind::DivisionByZero, kDivisionByZeroMessage,
                                 u"(1/0)+(2+3)", u"+5"},
                      FailureRow{"EmptyGroupLeavesAnOperatorLast", u"5-(", FailureKind::Conversion,
                                 conversionMessage(u""), u"5-()", u"5-"},
                      FailureRow{"BracketsInTheWrongOrder", u"3)+(4", FailureKind::Conversion,
                                 conversionMessage(u""), u"3)+(4", u"3)+4"}),
    testing::RowName{});

TEST_F(AnswerTest, FailureAfterAnAnswerDropsTheModeThroughTheChangeHandler) {
  typeLine(u"1/0=5", mode::kAnswerShowing);
  EXPECT_THROW(anser(line, fields), CalcError);
  EXPECT_EQ(line.text, u"1/0");
  EXPECT_EQ(line.mode, mode::kIdle);
  EXPECT_EQ(recorder.history, std::vector<Text>{kOldAnswer});
  EXPECT_EQ(fields.mstr, kOldAnswer);
}

TEST_F(AnswerTest, FailureLeavesAnyOtherModeAlone) {
  typeLine(u"1/0", mode::kKeypadOpening);
  EXPECT_THROW(anser(line, fields), CalcError);
  EXPECT_EQ(line.mode, mode::kKeypadOpening);
}

// --- The empty line and the road of one request -----------------------------------------------

TEST_F(AnswerTest, EmptyLineDoesNothing) {
  typeLine(u"", mode::kAnswerShowing);
  fields.str = u"e1";
  fields.num = 7;
  anser(line, fields);
  EXPECT_TRUE(line.log.empty());
  EXPECT_EQ(line.mode, mode::kAnswerShowing);
  EXPECT_EQ(fields.str, u"e1");
  EXPECT_EQ(fields.mstr, kOldAnswer);
  EXPECT_EQ(fields.num, 7);
}

TEST_F(AnswerTest, RoadOfOneRequest) {
  typeLine(u"2(3+4)");
  anser(line, fields);
  const std::vector<std::string> expected{"line 2*(3+4)",    "caption " + toUtf8(kPromptCaption),
                                          "line 2*(3+4)=14", "focus",
                                          "caret 10",        "mode 1"};
  EXPECT_EQ(line.log, expected);
  // The change handler saw both writes while the mode was still idle.
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"0 2*(3+4)", "0 2*(3+4)=14"}));
  EXPECT_TRUE(recorder.history.empty());
  EXPECT_EQ(fields.str, u"2*7");
}

TEST_F(AnswerTest, UnchangedExpressionIsNotWrittenAgain) {
  typeLine(u"1+2");
  anser(line, fields);
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"0 1+2=3"});
}

// Return twice: the write of the expression moves the first answer line into the history before
// the command goes on, and the line shows the same answer line again.
TEST_F(AnswerTest, ChangeHandlerSeesTheExpressionWrite) {
  typeLine(u"1+2");
  anser(line, fields);
  anser(line, fields);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"0 1+2=3", "1 1+2", "0 1+2=3"}));
  EXPECT_EQ(recorder.history, std::vector<Text>{u"1+2=3"});
  EXPECT_EQ(line.text, u"1+2=3");
  EXPECT_EQ(fields.mstr, u"1+2=3");
  EXPECT_EQ(line.mode, mode::kAnswerShowing);
}

}  // namespace
}  // namespace pekano
