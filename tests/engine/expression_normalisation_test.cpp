// Normalising and checking what the user typed or pasted: character mapping, junk, the implied
// "*", the token order, the trailing operator and the bracket balance.
#include "engine/expression_normalisation.h"

#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

struct CleanRow {
  const char* name;
  Text typed;
  Text expected;
};

class NormalisesTo : public ::testing::TestWithParam<CleanRow> {};

TEST_P(NormalisesTo, TheCleanExpression) {
  const CleanRow& row = GetParam();
  Text expression = row.typed;
  EXPECT_EQ(normaliseExpression(expression), CheckStatus::Passed) << "a check failed";
  EXPECT_EQ(expression, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FullWidth, NormalisesTo,
    ::testing::Values(CleanRow{"DigitsAndPlus", u"１２＋３", u"12+3"},
                      CleanRow{"TimesBracketsMinus", u"２×（３－１）", u"2*(3-1)"},
                      CleanRow{"EveryDigit", u"１２３４５６７８９０", u"1234567890"},
                      CleanRow{"Asterisk", u"３＊２", u"3*2"},
                      CleanRow{"DivisionSign", u"８÷４", u"8/4"},
                      CleanRow{"Slash", u"６／３", u"6/3"},
                      CleanRow{"AsciiStaysAsItIs", u"(1.5+2)*3/4-5", u"(1.5+2)*3/4-5"}),
    testing::RowName{});

// Decimal points and minus signs as Japanese and typeset text write them.
INSTANTIATE_TEST_SUITE_P(PastedPointsAndMinus, NormalisesTo,
                         ::testing::Values(CleanRow{"FullWidthFullStop", u"１．５×２", u"1.5*2"},
                                           CleanRow{"MiddleDot", u"1・5", u"1.5"},
                                           CleanRow{"MinusSign", u"5−3", u"5-3"},
                                           CleanRow{"MinusSignAsASign", u"2×−3", u"2*-3"}),
                         testing::RowName{});

INSTANTIATE_TEST_SUITE_P(
    Junk, NormalisesTo,
    ::testing::Values(CleanRow{"Spaces", u" 1 + 2 ", u"1+2"},
                      CleanRow{"CurrencyAndThousandsSeparator", u"¥1,000", u"1000"},
                      CleanRow{"ControlCharactersAndBackslash", u"1\t+\\2", u"1+2"},
                      CleanRow{"FullWidthLetterE", u"１Ｅ５", u"15"},
                      CleanRow{"ExponentWithoutDigits", u"1E", u"1"},
                      CleanRow{"ExponentWithoutANumber", u"E5", u"5"},
                      CleanRow{"JunkBetweenExponentAndDigits", u"1Ex5", u"15"},
                      CleanRow{"SecondExponent", u"2E5E5", u"2E55"}),
    testing::RowName{});

INSTANTIATE_TEST_SUITE_P(
    ScientificNumbers, NormalisesTo,
    ::testing::Values(CleanRow{"NegativeExponentKept", u"1E-5+1", u"1E-5+1"},
                      CleanRow{"PositiveExponentKept", u"2.5e+7*2", u"2.5e+7*2"},
                      CleanRow{"FullWidthExponentDigits", u"1E－５", u"1E-5"},
                      CleanRow{"NumberBeforeBracketGetsTheProduct", u"2E3(4)", u"2E3*(4)"},
                      CleanRow{"SignedExponentBeforeBracket", u"1e-5(2)", u"1e-5*(2)"}),
    testing::RowName{});

INSTANTIATE_TEST_SUITE_P(ImpliedProduct, NormalisesTo,
                         ::testing::Values(CleanRow{"NumberBeforeBracket", u"2(3)", u"2*(3)"},
                                           CleanRow{"SpaceBetween", u"2 (3)", u"2*(3)"},
                                           CleanRow{"JunkBetween", u"2a(3)", u"2*(3)"},
                                           CleanRow{"PointBeforeBracket", u".(3)", u".*(3)"},
                                           CleanRow{"BeforeNestedBrackets", u"2((3))", u"2*((3))"},
                                           CleanRow{"BracketAtTheStart", u"(3)", u"(3)"},
                                           CleanRow{"NoneAfterAClosingBracket", u"(2)*3",
                                                    u"(2)*3"}),
                         testing::RowName{});

// Accepted orders that look odd.
INSTANTIATE_TEST_SUITE_P(
    Sequence, NormalisesTo,
    ::testing::Values(CleanRow{"LeadingPlus", u"+1", u"+1"}, CleanRow{"LeadingMinus", u"-1", u"-1"},
                      CleanRow{"LeadingTimes", u"*1", u"*1"},
                      CleanRow{"LeadingDivide", u"/1", u"/1"},
                      CleanRow{"ProductOperatorAfterBracket", u"(*2)", u"(*2)"},
                      CleanRow{"SignAfterProductOperator", u"3*-2", u"3*-2"},
                      CleanRow{"ClosingBracketAtTheStart", u")", u"()"}),
    testing::RowName{});

INSTANTIATE_TEST_SUITE_P(BracketBalance, NormalisesTo,
                         ::testing::Values(CleanRow{"MissingClosingBracket", u"(1+2", u"(1+2)"},
                                           CleanRow{"MissingOpeningBracket", u"1+2)", u"(1+2)"},
                                           CleanRow{"TwoMissingClosing", u"((1", u"((1))"},
                                           CleanRow{"TwoMissingOpening", u"1))", u"((1))"},
                                           CleanRow{"EmptyGroupAfterMinus", u"5-(", u"5-()"},
                                           CleanRow{"WrongOrderButEqualCounts", u"3)+(4",
                                                    u"3)+(4"}),
                         testing::RowName{});

// An answer line keeps only its expression: the first "=" and all after it go.
INSTANTIATE_TEST_SUITE_P(
    AnswerLineAgain, NormalisesTo,
    ::testing::Values(CleanRow{"AnswerLine", u"1+2=3", u"1+2"},
                      CleanRow{"ExpressionWithEquals", u"1+2=", u"1+2"},
                      CleanRow{"FullWidthEquals", u"１＋２＝３", u"1+2"},
                      CleanRow{"BracketAnswerLine", u"2*(3)=6", u"2*(3)"},
                      CleanRow{"ScientificAnswer", u"1/100000=1E-5", u"1/100000"},
                      CleanRow{"SeveralEquals", u"1=2=3", u"1"},
                      CleanRow{"BracketLeftOpenBeforeEquals", u"(1=)", u"(1)"}),
    testing::RowName{});

struct StatusRow {
  const char* name;
  Text typed;
  CheckStatus status;
};

class StopsWith : public ::testing::TestWithParam<StatusRow> {};

TEST_P(StopsWith, TheFailedCheck) {
  const StatusRow& row = GetParam();
  Text expression = row.typed;
  EXPECT_EQ(normaliseExpression(expression), row.status);
}

INSTANTIATE_TEST_SUITE_P(
    SequenceErrors, StopsWith,
    ::testing::Values(
        StatusRow{"NumberAfterClosingBracket", u"(2)3", CheckStatus::WrongOrder},
        StatusRow{"ProductAfterProduct", u"1*/2", CheckStatus::WrongOrder},
        StatusRow{"ProductAfterSum", u"1+*2", CheckStatus::WrongOrder},
        StatusRow{"TwoAdditiveInARow", u"1++2", CheckStatus::WrongOrder},
        StatusRow{"MinusAfterPlus", u"1+-2", CheckStatus::WrongOrder},
        StatusRow{"BracketAfterClosingBracket", u"(1)(2)", CheckStatus::WrongOrder},
        StatusRow{"ClosingAfterProduct", u"(2*)", CheckStatus::WrongOrder},
        StatusRow{"ClosingAfterSum", u"(2+)", CheckStatus::WrongOrder},
        StatusRow{"EmptyBrackets", u"()", CheckStatus::WrongOrder},
        StatusRow{"FullWidthTwoPluses", u"１＋＋２", CheckStatus::WrongOrder},
        StatusRow{"SignsMeetOnceTheExponentIsJunk", u"1E--5", CheckStatus::WrongOrder},
        StatusRow{"NumberAfterBracketOnceEqualsIsDropped", u"(1)2=3", CheckStatus::WrongOrder},
        StatusRow{"SequenceIsCheckedBeforeTheEnd", u"1++", CheckStatus::WrongOrder}),
    testing::RowName{});

// Once the unknown characters are dropped, nothing is left to calculate.
INSTANTIATE_TEST_SUITE_P(
    NothingToCalculate, StopsWith,
    ::testing::Values(StatusRow{"OnlyLetters", u"abc", CheckStatus::WrongOrder},
                      StatusRow{"OnlyJunkOfOtherScripts", u"円　＄", CheckStatus::WrongOrder},
                      StatusRow{"EqualsFirst", u"=5", CheckStatus::WrongOrder},
                      StatusRow{"FullWidthLetterE", u"Ｅ", CheckStatus::WrongOrder}),
    testing::RowName{});

INSTANTIATE_TEST_SUITE_P(
    TrailingOperator, StopsWith,
    ::testing::Values(StatusRow{"Minus", u"5-", CheckStatus::EndsWithOperator},
                      StatusRow{"Plus", u"5+", CheckStatus::EndsWithOperator},
                      StatusRow{"Times", u"5*", CheckStatus::EndsWithOperator},
                      StatusRow{"Divide", u"5/", CheckStatus::EndsWithOperator},
                      StatusRow{"InsideAnOpenBracket", u"(5+", CheckStatus::EndsWithOperator},
                      StatusRow{"FullWidth", u"５＋", CheckStatus::EndsWithOperator},
                      StatusRow{"JunkAfterTheOperator", u"5*x", CheckStatus::EndsWithOperator},
                      StatusRow{"ExponentWithoutDigits", u"1E-", CheckStatus::EndsWithOperator},
                      StatusRow{"BeforeTheEquals", u"5*=3", CheckStatus::EndsWithOperator}),
    testing::RowName{});

}  // namespace
}  // namespace pekano
