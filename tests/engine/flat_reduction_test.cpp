// The reduction of flat expressions: the sign junction, the order of work and the failures.
#include "engine/flat_reduction.h"

#include <gtest/gtest.h>

#include "engine/gap_text.h"
#include "tests/engine/test_support.h"

namespace pekano {
namespace {

using testing::conversionMessage;
using testing::failsWith;
using testing::kDivisionByZeroMessage;
using testing::kInvalidOperationMessage;
using testing::kOverflowMessage;

// --- joinSigns: on the gap text the reductions rewrite ------------------------------------------

struct JoinRow {
  const char* name;
  Text text;
  // Index of the value's first digit, just past its own sign. A pair of signs therefore sits at
  // valueStart - 2 and valueStart - 1: in "1+-6" with 3 these are the "+" at 1 and the "-" at 2.
  int valueStart;
  Text expected;
};

class JoinSigns : public ::testing::TestWithParam<JoinRow> {};

TEST_P(JoinSigns, MergesTheSignPair) {
  const JoinRow& row = GetParam();
  // joinSigns edits the GapText in place and its return value is not used, so the result can only
  // be seen by taking the text back out with release() afterwards.
  GapText s(row.text);
  joinSigns(s, row.valueStart);
  EXPECT_EQ(s.release(), row.expected);
}

// Like signs give plus and unlike signs give minus, and the pair shrinks to that one character,
// even at the front, where "--3" keeps a leading "+". With valueStart 1 there is no room for two
// signs. In the last two rows the character at valueStart - 2 is "*" or "(", so the "-" belongs to
// the value and the text must stay as it is.
INSTANTIATE_TEST_SUITE_P(
    Junction, JoinSigns,
    ::testing::Values(JoinRow{"PlusMinusBecomesMinus", u"1+-6", 3, u"1-6"},
                      JoinRow{"MinusMinusBecomesPlus", u"1--6", 3, u"1+6"},
                      JoinRow{"PairAtTheFront", u"--3", 2, u"+3"},
                      JoinRow{"ValueAtTheStartIsLeftAlone", u"-6+1", 1, u"-6+1"},
                      JoinRow{"AfterAProductTheSignStays", u"2*-3", 3, u"2*-3"},
                      JoinRow{"AfterABracketTheSignStays", u"(-3)", 2, u"(-3)"}),
    testing::RowName{});

// --- reduceFlatExpression: values -------------------------------------------------------------

struct ReduceRow {
  const char* name;
  Text expression;
  // Compared as text, so layout counts as much as value: "5.0" or "+5" would not pass for "5".
  Text expected;
};

// One fixture and one test body serve all the value groups below. A new group needs only another
// instantiation with its own prefix.
class FlatReduction : public ::testing::TestWithParam<ReduceRow> {};

TEST_P(FlatReduction, ToTheValueText) {
  const ReduceRow& row = GetParam();
  EXPECT_EQ(reduceFlatExpression(row.expression), row.expected);
}

// Products and quotients go first: "1+2*3-4/2" becomes 1+6-2 and then 5. A result turns into the
// next operand, so "2*-3*4" runs through -6 to -24. Because it does so as text of 15 digits, every
// 1/3 enters the sum as 0.333333333333333 and the total is 0.999999999999999, not 1.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FlatReduction,
    ::testing::Values(ReduceRow{"ProductBeforeSum", u"2+3*4", u"14"},
                      ReduceRow{"TwoOfEachKind", u"1+2*3-4/2", u"5"},
                      ReduceRow{"LeadingSignJoinsTheLeftOperand", u"-1-3", u"-4"},
                      ReduceRow{"SignAfterAProductOperator", u"3*-2", u"-6"},
                      ReduceRow{"NegativeProductFeedsTheNextProduct", u"2*-3*4", u"-24"},
                      ReduceRow{"QuotientWithFraction", u"6/4", u"1.5"},
                      ReduceRow{"FifteenDigitsHideTheBinaryError", u"0.1+0.2", u"0.3"},
                      ReduceRow{"IntermediateResultsPassThroughText", u"1/3+1/3+1/3",
                                u"0.999999999999999"},
                      ReduceRow{"ResultInScientificForm", u"99999999*99999999", u"9.9999998E15"}),
    testing::RowName{});

// Results pass through their number text: the rounding to 15 digits carries, and operands read
// exactly up to the last decimal place the exact road reaches.
INSTANTIATE_TEST_SUITE_P(
    NumberText, FlatReduction,
    ::testing::Values(ReduceRow{"CarryStopsAtTheFirstDigit", u"0.7*1", u"0.7"},
                      ReduceRow{"CarryMakesAWholeNumber", u"1.999999999999999*1", u"2"},
                      ReduceRow{"TwentySixDecimals", u"0.00000000000000000000000001*1", u"1E-26"},
                      ReduceRow{"TwentySevenDecimals", u"0.000000000000000000000000001*1",
                                u"1E-27"}),
    testing::RowName{});

// Operators of equal rank must group from the left. Grouped from the right, "1-2-3" would give 2,
// "8/2/2" would give 8 and "100/10*10" would give 1. Doing sums before differences would turn
// "2-3+4" into -5.
INSTANTIATE_TEST_SUITE_P(LeftToRight, FlatReduction,
                         ::testing::Values(ReduceRow{"Differences", u"1-2-3", u"-4"},
                                           ReduceRow{"Quotients", u"8/2/2", u"2"},
                                           ReduceRow{"DifferenceThenSum", u"2-3+4", u"3"},
                                           ReduceRow{"QuotientThenProduct", u"100/10*10", u"100"}),
                         testing::RowName{});

// With no operation to carry out, the text comes back character for character and is not
// normalised: "007" does not become "7", nor "." a "0". "*5" passes through here without a
// failure, although "*2*3" fails below, where a second operator gives the reduction something to
// do.
INSTANTIATE_TEST_SUITE_P(Unchanged, FlatReduction,
                         ::testing::Values(ReduceRow{"Empty", u"", u""},
                                           ReduceRow{"PlainNumber", u"5", u"5"},
                                           ReduceRow{"NegativeNumber", u"-5", u"-5"},
                                           ReduceRow{"LeadingPlus", u"+3", u"+3"},
                                           ReduceRow{"LeadingZerosKept", u"007", u"007"},
                                           ReduceRow{"LonePoint", u".", u"."},
                                           ReduceRow{"LeadingProductOperatorAlone", u"*5", u"*5"},
                                           ReduceRow{"ScientificNumberAlone", u"1E-5", u"1E-5"}),
                         testing::RowName{});

// A number in scientific form is one operand, its exponent sign included.
INSTANTIATE_TEST_SUITE_P(
    ScientificOperands, FlatReduction,
    ::testing::Values(ReduceRow{"SmallResultMultipliedWhole", u"1/100000*3", u"3E-5"},
                      ReduceRow{"LargeResultMultipliedWhole", u"10000000000*10000000000*2",
                                u"2E20"},
                      ReduceRow{"SmallResultAddedWhole", u"1/100000+1", u"1.00001"},
                      ReduceRow{"ScientificLeftOperand", u"1E20*2", u"2E20"},
                      ReduceRow{"ExponentSignIsNoOperator", u"1E-5+1", u"1.00001"},
                      ReduceRow{"ScientificRightOperand", u"1+1E-5", u"1.00001"},
                      ReduceRow{"NegativeScientificLeftOperand", u"-1E-5+1", u"0.99999"},
                      ReduceRow{"LowerCaseExponent", u"2.5e+3*2", u"5000"}),
    testing::RowName{});

// A negative product directly after "+" or "-" merges with it.
INSTANTIATE_TEST_SUITE_P(
    SignsMeet, FlatReduction,
    ::testing::Values(ReduceRow{"PlusThenNegativeProduct", u"1+2*-3", u"-5"},
                      ReduceRow{"MinusThenNegativeProduct", u"1-2*-3", u"7"},
                      ReduceRow{"MinusThenNegativeQuotient", u"1-6/-3", u"3"},
                      ReduceRow{"MergedSignThenAnotherProduct", u"1-2*-3*4", u"25"},
                      ReduceRow{"LeadingNegativeThenNegativeProduct", u"-1+2*-3", u"-7"}),
    testing::RowName{});

// --- reduceFlatExpression: failures -----------------------------------------------------------

struct FailureRow {
  const char* name;
  Text expression;
  // Kind and message are checked together, since a conversion failure also has to quote the right
  // operand.
  FailureKind kind;
  Text message;
};

class FlatReductionFails : public ::testing::TestWithParam<FailureRow> {};

TEST_P(FlatReductionFails, WithTheKindAndMessage) {
  const FailureRow& row = GetParam();
  // The reduced text is dropped on purpose; only the failure raised inside the lambda matters.
  EXPECT_TRUE(failsWith([&] { reduceFlatExpression(row.expression); }, row.kind, row.message));
}

// An empty quotation means that the operand text beside the operator was empty, as after the "*"
// in "2*" or between ")" and "+" in "3)+4". Rows with two faults pin the order of work: in
// "1.2.3*4.5.6" the left operand is reported, and 400 nines overflow before the malformed "1.2.3"
// on the right is noticed. In "0/0+1/0" the first quotient decides the failure. A sign after "*"
// is part of the operand, but in "1+-2" it leaves an empty one.
INSTANTIATE_TEST_SUITE_P(
    Failures, FlatReductionFails,
    ::testing::Values(
        FailureRow{"DivisionByZero", u"1/0", FailureKind::DivisionByZero, kDivisionByZeroMessage},
        FailureRow{"ZeroByZero", u"0/0", FailureKind::InvalidOperation, kInvalidOperationMessage},
        FailureRow{"ProductOverflows", u"1E300*1E300", FailureKind::Overflow, kOverflowMessage},
        FailureRow{"OperandBeyondTheDoubleRange", Text(400, u'9') + u"*1", FailureKind::Overflow,
                   kOverflowMessage},
        FailureRow{"LeftOperandOverflowsBeforeTheRightIsRead", Text(400, u'9') + u"*1.2.3",
                   FailureKind::Overflow, kOverflowMessage},
        FailureRow{"ProductOperatorLast", u"2*", FailureKind::Conversion, conversionMessage(u"")},
        FailureRow{"AdditiveOperatorLast", u"5-", FailureKind::Conversion, conversionMessage(u"")},
        FailureRow{"LeadingProductOperatorBeforeAnother", u"*2*3", FailureKind::Conversion,
                   conversionMessage(u"")},
        FailureRow{"SignRightAfterAnAdditiveOperator", u"1+-2", FailureKind::Conversion,
                   conversionMessage(u"")},
        FailureRow{"ClosingBracketBoundsTheLeftOperand", u"3)+4", FailureKind::Conversion,
                   conversionMessage(u"")},
        FailureRow{"MalformedOperandIsQuoted", u"1.2.3*2", FailureKind::Conversion,
                   conversionMessage(u"1.2.3")},
        FailureRow{"LeftOperandIsConvertedFirst", u"1.2.3*4.5.6", FailureKind::Conversion,
                   conversionMessage(u"1.2.3")},
        FailureRow{"FirstQuotientFailsFirst", u"0/0+1/0", FailureKind::InvalidOperation,
                   kInvalidOperationMessage},
        FailureRow{"ProductsFailBeforeSums", u"1E300*1E300+1/0", FailureKind::Overflow,
                   kOverflowMessage}),
    testing::RowName{});

}  // namespace
}  // namespace pekano
