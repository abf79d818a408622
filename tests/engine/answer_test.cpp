// The answer command's outcome for a line: the answer line, the check that failed, or the failure
// with the normalised expression the user can correct.
#include "engine/answer.h"

#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

using testing::conversionMessage;
using testing::kDivisionByZeroMessage;
using testing::kInvalidOperationMessage;
using testing::kOverflowMessage;

// --- Answers ----------------------------------------------------------------------------------

struct AnswerRow {
  // Kept to letters and digits because GoogleTest takes no spaces or punctuation in a
  // parameterised test's name; names must also differ within one instantiation.
  const char* name;
  Text typed;
  // Differs from typed wherever normalisation acts: "２(３＋４)" becomes "2*(3+4)", "(1+2" gains its
  // bracket, and "1+2=3" loses the "=" with everything after it.
  Text expression;  // normalised
  // Compared as text, so the written form counts and not just the amount: "007" stays "007", and
  // "+3" would not match "3".
  Text value;
};

// Carries no state; it lets several instantiations share the one test body below, so an added row
// gets the full set of checks, the repeated Return included.
class AnswerSucceeds : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(AnswerSucceeds, GivesTheExpressionAndItsValue) {
  const AnswerRow& row = GetParam();
  const AnswerOutcome outcome = answerExpression(row.typed);

  EXPECT_EQ(outcome.kind, AnswerKind::Answered);
  // Passed means just that no check stopped the line. Failed calculations and the empty line carry
  // it too, so kind has to be checked as well.
  EXPECT_EQ(outcome.status, CheckStatus::Passed);
  EXPECT_EQ(outcome.expression, row.expression);
  // The answer line is built from the normalised expression, not from what was typed: "2 (3)"
  // gives "2*(3)" and "6", hence "2*(3)=6".
  EXPECT_EQ(outcome.answerLine, row.expression + u"=" + row.value);
  EXPECT_FALSE(outcome.failure.has_value());

  // Return again on the answer line gives the same answer line.
  const AnswerOutcome again = answerExpression(outcome.answerLine);
  // The second run gets a line with "=" in it, such as "2*(3)=6". It matches only if everything
  // from the "=" on is ignored and the normalised expression normalises to itself: "2*(3)" must
  // not gain a second "*".
  EXPECT_EQ(again.kind, AnswerKind::Answered);
  EXPECT_EQ(again.answerLine, outcome.answerLine);
}

// 1/3 is cut to 0.333333333333333 before it is added, so three of them give 0.999999999999999 and
// not 1. 99999999*99999999 is 9999999800000001, sixteen digits, and fifteen of them leave
// 9.9999998E15. In "-(0-3)" the group gives -3, whose sign meets the "-" in front and becomes the
// "+" that stays in "+3". A missing ")" is added at the end and a missing "(" at the front.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AnswerSucceeds,
    ::testing::Values(
        AnswerRow{"Sum", u"1+2", u"1+2", u"3"},
        AnswerRow{"NumberBeforeBracketMultiplies", u"2(3+4)", u"2*(3+4)", u"14"},
        AnswerRow{"FullWidthNumberBeforeBracketMultiplies", u"２(３＋４)", u"2*(3+4)", u"14"},
        AnswerRow{"NegativeGroupAfterMinus", u"2-(3-5)", u"2-(3-5)", u"4"},
        AnswerRow{"NegativeGroupAfterPlus", u"2+(-3)", u"2+(-3)", u"-1"},
        AnswerRow{"NegativeGroupAfterProduct", u"2*(0-3)", u"2*(0-3)", u"-6"},
        AnswerRow{"NegativeGroupAtTheFrontKeepsAPlus", u"-(0-3)", u"-(0-3)", u"+3"},
        AnswerRow{"MissingClosingBracket", u"(1+2", u"(1+2)", u"3"},
        AnswerRow{"MissingOpeningBracket", u"1+2)", u"(1+2)", u"3"},
        AnswerRow{"NestedGroups", u"2*((1+2)*3)", u"2*((1+2)*3)", u"18"},
        AnswerRow{"TwoGroups", u"(1+2)*(3+4)", u"(1+2)*(3+4)", u"21"},
        AnswerRow{"IntermediateResultsKeepFifteenDigits", u"1/3+1/3+1/3", u"1/3+1/3+1/3",
                  u"0.999999999999999"},
        AnswerRow{"LargeResultInScientificForm", u"99999999*99999999", u"99999999*99999999",
                  u"9.9999998E15"},
        AnswerRow{"LongAnswerLine", u"1111111111+2222222222+3333333333+4444444444+5555555555",
                  u"1111111111+2222222222+3333333333+4444444444+5555555555", u"16666666665"}),
    testing::RowName{});

// A result in scientific form is one number to the operations after it.
INSTANTIATE_TEST_SUITE_P(
    ScientificResults, AnswerSucceeds,
    ::testing::Values(AnswerRow{"SmallResultStaysOneNumber", u"1/100000*3", u"1/100000*3", u"3E-5"},
                      AnswerRow{"LargeResultStaysOneNumber", u"10000000000*10000000000*2",
                                u"10000000000*10000000000*2", u"2E20"},
                      AnswerRow{"SmallResultAdded", u"1/100000+1", u"1/100000+1", u"1.00001"},
                      AnswerRow{"PastedScientificAnswerKeepsItsValue", u"1E-5", u"1E-5", u"1E-5"}),
    testing::RowName{});

// A lone number is its own answer, written as it was typed.
INSTANTIATE_TEST_SUITE_P(LoneNumbers, AnswerSucceeds,
                         ::testing::Values(AnswerRow{"Integer", u"5", u"5", u"5"},
                                           AnswerRow{"TrailingPoint", u"5.", u"5.", u"5."},
                                           AnswerRow{"LeadingZerosKept", u"007", u"007", u"007"},
                                           AnswerRow{"ScientificForm", u"1E5", u"1E5", u"1E5"},
                                           AnswerRow{"BelowTheSmallestDoubleIsStillANumber",
                                                     u"1E-400", u"1E-400", u"1E-400"},
                                           AnswerRow{"InBrackets", u"(-5)", u"(-5)", u"-5"}),
                         testing::RowName{});

// An answer line brought back is answered again from its expression.
INSTANTIATE_TEST_SUITE_P(
    AnswerLineAgain, AnswerSucceeds,
    ::testing::Values(
        AnswerRow{"AnswerLineGivesItselfAgain", u"1+2=3", u"1+2", u"3"},
        AnswerRow{"BracketAnswerLineGivesItselfAgain", u"2*(3)=6", u"2*(3)", u"6"},
        AnswerRow{"ImpliedProductAnswerLineGivesItselfAgain", u"2*(3+4)=14", u"2*(3+4)", u"14"},
        AnswerRow{"NegativeAnswerLineGivesItselfAgain", u"2-(3+4)=-5", u"2-(3+4)", u"-5"},
        AnswerRow{"ScientificAnswerLineGivesItselfAgain", u"1/100000=1E-5", u"1/100000", u"1E-5"},
        AnswerRow{"ExpressionEndingInEquals", u"1+2=", u"1+2", u"3"},
        AnswerRow{"FullWidthEqualsEndsTheExpression", u"1+2＝", u"1+2", u"3"}),
    testing::RowName{});

// A negative value directly after "+" or "-" merges with it.
INSTANTIATE_TEST_SUITE_P(
    SignsMeet, AnswerSucceeds,
    ::testing::Values(AnswerRow{"NegativeProductAfterPlus", u"1+2*-3", u"1+2*-3", u"-5"},
                      AnswerRow{"NegativeProductAfterMinus", u"1-2*-3", u"1-2*-3", u"7"},
                      AnswerRow{"NegativeGroupProductAfterPlus", u"1+2*(0-3)", u"1+2*(0-3)",
                                u"-5"}),
    testing::RowName{});

// Several characters stand for one ASCII sign. The full-width point and the middle dot both read
// as ".", so "１・５×２" becomes "1.5*2" and gives 3, and the mathematical minus sign reads as "-". A
// middle dot between digits is therefore no obstacle by itself, which is why "4・5月分：30,000円" in
// the checks further down stops at "月" and not at the dot.
INSTANTIATE_TEST_SUITE_P(
    PastedPointsAndMinus, AnswerSucceeds,
    ::testing::Values(AnswerRow{"FullWidthPoint", u"１．５×２", u"1.5*2", u"3"},
                      AnswerRow{"MiddleDotPoint", u"１・５×２", u"1.5*2", u"3"},
                      AnswerRow{"TypesetMinus", u"5−3", u"5-3", u"2"}),
    testing::RowName{});

// What Japanese documents and spreadsheets write, answered as their users mean it; the answer
// line shows the operators as the engine reads them.
INSTANTIATE_TEST_SUITE_P(
    JapaneseDocuments, AnswerSucceeds,
    ::testing::Values(AnswerRow{"LetterTimes", u"1200x3", u"1200*3", u"3600"},
                      AnswerRow{"CapitalTimes", u"1200X3", u"1200*3", u"3600"},
                      AnswerRow{"CrossTimes", u"1200✕3", u"1200*3", u"3600"},
                      AnswerRow{"NegativeTriangle", u"▲1,200", u"-1200", u"-1200"},
                      AnswerRow{"WhiteTriangleThenSum", u"△500+1000", u"-500+1000", u"500"},
                      AnswerRow{"LongVowelMarkMinus", u"5ー3", u"5-3", u"2"},
                      AnswerRow{"HorizontalBarMinus", u"5―3", u"5-3", u"2"},
                      AnswerRow{"HyphenMinus", u"5‐3", u"5-3", u"2"},
                      AnswerRow{"EnDashMinus", u"5–3", u"5-3", u"2"},
                      AnswerRow{"EmDashMinus", u"5—3", u"5-3", u"2"},
                      AnswerRow{"GroupedYenTimes", u"￥1,200×3", u"1200*3", u"3600"},
                      AnswerRow{"TotalInYen", u"合計：1,200円", u"1200", u"1200"},
                      AnswerRow{"FullWidthSum", u"１２＋３", u"12+3", u"15"},
                      AnswerRow{"SpaceBeforeBracket", u"2 (3)", u"2*(3)", u"6"}),
    testing::RowName{});

// --- Failed checks ----------------------------------------------------------------------------

struct CheckRow {
  const char* name;
  Text typed;
  CheckStatus status;
  // Left empty by rows whose check names no character, and the test then demands an empty
  // unreadCharacter. With several candidates the row holds the first: "1万2千" names "万", not "千".
  Text unread = {};  // the character the check names, where it names one
};

// A failed check is a different outcome from a failed calculation, which AnswerFails covers: here
// no expression is handed back and failure stays unset.
class AnswerStops : public ::testing::TestWithParam<CheckRow> {};

TEST_P(AnswerStops, WithTheFailedCheckAndNothingElse) {
  const CheckRow& row = GetParam();
  const AnswerOutcome outcome = answerExpression(row.typed);

  EXPECT_EQ(outcome.kind, AnswerKind::CheckFailed);
  EXPECT_EQ(outcome.status, row.status);
  EXPECT_EQ(outcome.unreadCharacter, row.unread);
  // Nothing partly read may leak out: "1000*10%" must not hand back "1000*10", which would
  // calculate to another amount than the line meant.
  EXPECT_EQ(outcome.expression, u"");
  EXPECT_EQ(outcome.answerLine, u"");
  EXPECT_FALSE(outcome.failure.has_value());
}

// A number after a bracket does not imply a product, though a number before one does: "(2)3" stops
// while "2(3+4)" is answered. Adding "=5" changes nothing, since the part before the "=" is judged
// by itself. Two operators in a row are not wrong in every case: "1+2*-3" is answered because the
// "-" after "*" is a sign. "５－" shows that a full-width operator at the end is caught like its
// ASCII form.
INSTANTIATE_TEST_SUITE_P(
    Checks, AnswerStops,
    ::testing::Values(CheckRow{"TwoPluses", u"1++2", CheckStatus::WrongOrder},
                      CheckRow{"NumberAfterBracket", u"(2)3", CheckStatus::WrongOrder},
                      CheckRow{"NumberAfterBracketInAnAnswerLine", u"(2)3=5",
                               CheckStatus::WrongOrder},
                      CheckRow{"TrailingTimes", u"2*", CheckStatus::EndsWithOperator},
                      CheckRow{"TrailingFullWidthMinus", u"５－", CheckStatus::EndsWithOperator}),
    testing::RowName{});

// Japanese document text that would otherwise become a number nobody wrote.
INSTANTIATE_TEST_SUITE_P(
    JapaneseDocuments, AnswerStops,
    ::testing::Values(
        CheckRow{"SpreadsheetColumn", u"1,200\n3,400\n5,600", CheckStatus::NumbersRunTogether,
                 u"\n"},
        CheckRow{"TenThousandThenThousand", u"1万2千", CheckStatus::UnreadSuffix, u"万"},
        CheckRow{"TenThousandYen", u"1.5万円", CheckStatus::UnreadSuffix, u"万"},
        CheckRow{"ThousandYen", u"３千円", CheckStatus::UnreadSuffix, u"千"},
        CheckRow{"Percent", u"1000*10%", CheckStatus::UnreadSuffix, u"%"},
        CheckRow{"FullWidthPercent", u"１２３，４５６円×８％", CheckStatus::UnreadSuffix, u"％"},
        CheckRow{"MonthsAndYen", u"4・5月分：30,000円", CheckStatus::NumbersRunTogether, u"月"},
        CheckRow{"Date", u"12月18日", CheckStatus::NumbersRunTogether, u"月"},
        CheckRow{"IdeographicComma", u"1、2", CheckStatus::NumbersRunTogether, u"、"},
        CheckRow{"DecimalComma", u"1,5", CheckStatus::NumbersRunTogether, u","},
        CheckRow{"SpacedThousands", u"1 000", CheckStatus::NumbersRunTogether, u" "},
        CheckRow{"AnswerLineOfADate", u"12月18日=1218", CheckStatus::NumbersRunTogether, u"月"},
        CheckRow{"LongVowelMarkAsASign", u"ー5", CheckStatus::UnreadSign, u"ー"}),
    testing::RowName{});

// Once the unknown characters are dropped, nothing is left to calculate.
INSTANTIATE_TEST_SUITE_P(NothingToCalculate, AnswerStops,
                         ::testing::Values(CheckRow{"Letters", u"abc", CheckStatus::WrongOrder},
                                           CheckRow{"Spaces", u"   ", CheckStatus::WrongOrder},
                                           CheckRow{"SignsOfOtherScripts", u"円＄　あ",
                                                    CheckStatus::WrongOrder},
                                           CheckRow{"EqualsAlone", u"=", CheckStatus::WrongOrder},
                                           CheckRow{"EqualsFirst", u"=5", CheckStatus::WrongOrder}),
                         testing::RowName{});

// --- Failures ---------------------------------------------------------------------------------

struct FailureRow {
  const char* name;
  Text typed;
  // The two divisions by zero differ in kind: 1/0 is DivisionByZero, while 0/0 is
  // InvalidOperation. A row with two failing groups can thereby show which group was reduced
  // first.
  FailureKind kind;
  // The bare message; testing::boxText turns it into the form held in the outcome before the two
  // are compared.
  Text message;
  // Brackets are completed by count: "5-(" gains a ")", while "3)+(4" has one of each and stays as
  // it is, wrong order and all.
  Text expression;  // normalised, for the user to correct
};

class AnswerFails : public ::testing::TestWithParam<FailureRow> {};

TEST_P(AnswerFails, WithTheFailureAndTheNormalisedExpression) {
  const FailureRow& row = GetParam();
  const AnswerOutcome outcome = answerExpression(row.typed);

  EXPECT_EQ(outcome.kind, AnswerKind::Failed);
  // The checks let these rows through; the failure arises later, while the groups are reduced or
  // the result is read as a number.
  EXPECT_EQ(outcome.status, CheckStatus::Passed);
  // Unlike a failed check, a failed calculation returns the expression, so "０÷０" comes back as
  // "0/0".
  EXPECT_EQ(outcome.expression, row.expression);
  EXPECT_EQ(outcome.answerLine, u"");
  // ASSERT and not EXPECT: the next lines dereference the optional, which is undefined when it is
  // empty, so the test must stop here.
  ASSERT_TRUE(outcome.failure.has_value());
  EXPECT_EQ(outcome.failure->kind, row.kind);
  // Both sides become UTF-8, so a mismatch is reported from plain std::string values; texts
  // differing only in lone surrogates would compare equal.
  EXPECT_EQ(toUtf8(outcome.failure->text), toUtf8(testing::boxText(row.message)));
}

// In "(0/0)+(1/0)" the right group is divided first, giving DivisionByZero; working from the left
// would give InvalidOperation. In "(1/0)+(2+3)" the right group comes to 5 before the left one
// fails, so a success on the right does not hide the failure. "5-(" becomes "5-()"; the empty
// group leaves nothing after the "-", and reading that empty operand gives the conversion message
// for the empty text. "1E300*1E300" would be 1E600, above the largest double of about 1.8E308.
INSTANTIATE_TEST_SUITE_P(
    Failures, AnswerFails,
    ::testing::Values(
        FailureRow{"DivisionByZero", u"1/0", FailureKind::DivisionByZero, kDivisionByZeroMessage,
                   u"1/0"},
        FailureRow{"ZeroByZero", u"０÷０", FailureKind::InvalidOperation, kInvalidOperationMessage,
                   u"0/0"},
        FailureRow{"Overflow", u"1E300*1E300", FailureKind::Overflow, kOverflowMessage,
                   u"1E300*1E300"},
        FailureRow{"FailingGroup", u"2+(1/0)", FailureKind::DivisionByZero, kDivisionByZeroMessage,
                   u"2+(1/0)"},
        FailureRow{"FailingGroupBeforeAnother", u"(1/0)+(2+3)", FailureKind::DivisionByZero,
                   kDivisionByZeroMessage, u"(1/0)+(2+3)"},
        // Groups are reduced from the last "(" backwards, so the right one fails first.
        FailureRow{"LastGroupIsReducedFirst", u"(0/0)+(1/0)", FailureKind::DivisionByZero,
                   kDivisionByZeroMessage, u"(0/0)+(1/0)"},
        FailureRow{"EmptyGroupLeavesAnOperatorLast", u"5-(", FailureKind::Conversion,
                   conversionMessage(u""), u"5-()"},
        FailureRow{"BracketsInTheWrongOrder", u"3)+(4", FailureKind::Conversion,
                   conversionMessage(u""), u"3)+(4"},
        // With no ")" after it, a group runs to the end of the line, its last character
        // included: the group fails before the stray ")" does.
        FailureRow{"GroupWithoutItsCloseBracketRunsToTheEnd", u"1)+(1/0",
                   FailureKind::DivisionByZero, kDivisionByZeroMessage, u"1)+(1/0"},
        FailureRow{"FailingAnswerLineKeepsOnlyItsExpression", u"1/0=5", FailureKind::DivisionByZero,
                   kDivisionByZeroMessage, u"1/0"}),
    testing::RowName{});

// The result is read as an operand is read: a lone text that is no number is no answer.
INSTANTIATE_TEST_SUITE_P(
    ResultNotANumber, AnswerFails,
    ::testing::Values(FailureRow{"TwoPoints", u"1.2.3", FailureKind::Conversion,
                                 conversionMessage(u"1.2.3"), u"1.2.3"},
                      FailureRow{"TwoLeadingPoints", u"..5", FailureKind::Conversion,
                                 conversionMessage(u"..5"), u"..5"},
                      FailureRow{"InBrackets", u"(1.2.3)", FailureKind::Conversion,
                                 conversionMessage(u"1.2.3"), u"(1.2.3)"},
                      FailureRow{"LeadingProductOperator", u"*5", FailureKind::Conversion,
                                 conversionMessage(u"*5"), u"*5"},
                      FailureRow{"ExponentReadingStopsAt500", u"1E5000", FailureKind::Conversion,
                                 conversionMessage(u"1E5000"), u"1E5000"},
                      FailureRow{"BeyondTheDoubleRange", u"1E400", FailureKind::Overflow,
                                 kOverflowMessage, u"1E400"},
                      FailureRow{"EmptyGroupAlone", u"(", FailureKind::Conversion,
                                 conversionMessage(u""), u"()"}),
    testing::RowName{});

// --- The empty line ---------------------------------------------------------------------------

TEST(AnswerOutcomeOf, EmptyLineIsNothing) {
  // An empty line is neither an answer nor a failed check. A line of spaces is different: it is
  // not empty, loses its characters in normalisation and stops with WrongOrder.
  const AnswerOutcome outcome = answerExpression(u"");
  EXPECT_EQ(outcome.kind, AnswerKind::Nothing);
  EXPECT_EQ(outcome.status, CheckStatus::Passed);
  EXPECT_EQ(outcome.expression, u"");
  EXPECT_EQ(outcome.answerLine, u"");
  EXPECT_FALSE(outcome.failure.has_value());
}

}  // namespace
}  // namespace pekano
