// Number text both ways (readNumber, formatNumber), the store to double, the four operations and
// the text of a failure as the user reads it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/numbers.h"
#include "tests/engine/test_support.h"

namespace pekano {
namespace {

using testing::conversionMessage;
using testing::failsWith;
using testing::kDivisionByZeroMessage;
using testing::kInvalidOperationMessage;
using testing::kOverflowMessage;

// Just under 1E400: above the largest double, about 1.8E308, yet well inside the extended range,
// which ends near 1.19E4932.
const Text kFourHundredNines(400, u'9');

// --- readNumber: accepted texts ---------------------------------------------------------------

struct AcceptedRow {
  const char* name;
  Text text;
  // Written with the L suffix in the rows, because 0.01 as a double is a different number from
  // 0.01L and the comparison is exact.
  long double expected;
};

class ReadNumberAccepts : public ::testing::TestWithParam<AcceptedRow> {};

// There is no tolerance: the reader has to arrive at the same extended value as the compiler does
// for the literal. Only the sign of a zero goes unnoticed, since -0 equals 0, which matters for
// "-.".
TEST_P(ReadNumberAccepts, ReadsTheValue) {
  const AcceptedRow& row = GetParam();
  EXPECT_EQ(readNumber(row.text), row.expected);
}

// Digits may be missing in more places than usual: "." counts as zero, and "1E" and "1E+" read as
// if the exponent were absent. The exponent rows fit a reader that takes another digit while the
// value so far is below 500. For "1E4932" it passes 4, 49 and 493 and then takes the 2, and 1E4932
// still lies below the extended maximum. These rows need a long double with that range, wider than
// a double.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadNumberAccepts,
    ::testing::Values(
        AcceptedRow{"Integer", u"12", 12.0L}, AcceptedRow{"LeadingZeros", u"007", 7.0L},
        AcceptedRow{"Negative", u"-3", -3.0L}, AcceptedRow{"ExplicitPlus", u"+3", 3.0L},
        AcceptedRow{"SpacesAround", u"  12  ", 12.0L},
        AcceptedRow{"SpacesBeforeTheSign", u" -0.5", -0.5L},
        AcceptedRow{"TrailingSeparator", u"1.", 1.0L}, AcceptedRow{"LeadingSeparator", u".5", 0.5L},
        AcceptedRow{"LoneSeparatorIsZero", u".", 0.0L},
        AcceptedRow{"SignedLoneSeparatorIsZero", u"-.", 0.0L},
        AcceptedRow{"LowerCaseExponent", u"1.5e3", 1500.0L},
        AcceptedRow{"UpperCaseExponent", u"2E2", 200.0L},
        AcceptedRow{"NegativeExponent", u"1E-2", 0.01L},
        AcceptedRow{"PlusSignedExponent", u"1E+2", 100.0L},
        AcceptedRow{"ExponentWithoutDigitsReadsAsOne", u"1E", 1.0L},
        AcceptedRow{"SignedExponentWithoutDigits", u"1E+", 1.0L},
        AcceptedRow{"ExponentAfterLoneSeparator", u".E5", 0.0L},
        AcceptedRow{"ExponentOf500IsReadWhole", u"1E500", 1e500L},
        AcceptedRow{"LeadingZeroInTheExponent", u"1E0500", 1e500L},
        AcceptedRow{"ExponentOver500ReadInOneGo", u"1E4932", 1e4932L},
        AcceptedRow{"TinyValueWithinExtendedRange", u"1E-500", 1e-500L}),
    testing::RowName{});

// --- readNumber: rejected texts ---------------------------------------------------------------

struct RejectedRow {
  const char* name;
  Text text;
};

class ReadNumberRejects : public ::testing::TestWithParam<RejectedRow> {};

// The message quotes the text as given, outer spaces included, so "   " must come back as three
// spaces and not as an empty quotation.
TEST_P(ReadNumberRejects, QuotingTheWholeText) {
  const RejectedRow& row = GetParam();
  EXPECT_TRUE(failsWith([&] { readNumber(row.text); }, FailureKind::Conversion,
                        conversionMessage(row.text)));
}

// Spaces are accepted around a number, but a tab is not, nor is a space between the sign and the
// digits. "1E5000" fails because the exponent reaches 500 after three digits, and the last 0 is
// left over as an unexpected character. "1E4933" is read to its end, as 493 is still below 500,
// but its value exceeds the extended range. That, like the 5000 nines, is a conversion failure and
// not an overflow.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadNumberRejects,
    ::testing::Values(RejectedRow{"Empty", u""}, RejectedRow{"OnlySpaces", u"   "},
                      RejectedRow{"LoneMinus", u"-"}, RejectedRow{"LonePlus", u"+"},
                      RejectedRow{"TwoSigns", u"--1"}, RejectedRow{"SpaceAfterTheSign", u"- 1"},
                      RejectedRow{"TwoSeparators", u"1.2.3"}, RejectedRow{"LeadingOperator", u"*5"},
                      RejectedRow{"SpaceInside", u"1 2"}, RejectedRow{"CommaSeparator", u"1,5"},
                      RejectedRow{"TrailingLetter", u"1x"}, RejectedRow{"Tab", u"\t1"},
                      RejectedRow{"FullWidthDigit", u"１"},
                      RejectedRow{"ExponentWithoutMantissa", u"E5"},
                      RejectedRow{"SecondExponent", u"1E5E3"},
                      RejectedRow{"FractionalExponent", u"1E5.5"},
                      RejectedRow{"ExponentReadingStopsAt500", u"1E5000"},
                      RejectedRow{"NegativeExponentReadingStopsAt500", u"1E-5000"},
                      RejectedRow{"BeyondTheExtendedRange", u"1E4933"},
                      RejectedRow{"MantissaBeyondTheExtendedRange", Text(5000, u'9')}),
    testing::RowName{});

// Within the extended range but beyond the double range: read, and then not stored.
struct BeyondTheDoubleRow {
  const char* name;
  Text text;
};

class ReadNumberBeyondTheDouble : public ::testing::TestWithParam<BeyondTheDoubleRow> {};

TEST_P(ReadNumberBeyondTheDouble, ConvertsButOverflowsTheStore) {
  // Read outside failsWith, so that a failure in the reading itself breaks the test and cannot be
  // mistaken for the overflow expected from the store.
  const long double value = readNumber(GetParam().text);
  // Widening DBL_MAX to long double is exact. Being greater does not by itself mean overflow, as a
  // value just above DBL_MAX still rounds back to it; the next check covers the store.
  EXPECT_GT(value, static_cast<long double>(DBL_MAX));
  EXPECT_TRUE(failsWith([&] { storeAsDouble(value); }, FailureKind::Overflow, kOverflowMessage));
}

INSTANTIATE_TEST_SUITE_P(Range, ReadNumberBeyondTheDouble,
                         ::testing::Values(BeyondTheDoubleRow{"FourHundredDigits",
                                                              kFourHundredNines},
                                           BeyondTheDoubleRow{"ExponentOf500", u"1E500"}),
                         testing::RowName{});

// --- readOperand: the exact road for short decimals and the general one -----------------------

struct OperandRow {
  const char* name;
  Text text;
  // The value as the compiler reads the same literal: the nearest extended value, then the
  // nearest double to that.
  double expected;
};

class ReadOperand : public ::testing::TestWithParam<OperandRow> {};

// Two roundings happen, first to extended and then to double, and the result can differ from
// rounding once. The rows copy this by casting an L literal: static_cast<double>(0.1L) and not
// plain 0.1.
TEST_P(ReadOperand, ReadsTheNearestExtendedValueStoredAsADouble) {
  const OperandRow& row = GetParam();
  // The operand is added as UTF-8 so that a failing row shows the text that was read.
  EXPECT_EQ(readOperand(row.text), row.expected) << toUtf8(row.text);
}

// The rows sit on both sides of two limits. Nineteen digits stay below 10^19 and so fit a 64-bit
// significand, while twenty may not. Dividing by a power of ten is exact in its divisor up to
// 10^27, since 5^27 is about 7.45E18 and fits 64 bits, but 5^28, about 3.7E19, does not. Leading
// zeros must not count towards the digits, or "0000000000000000000000.5" would seem to have 23 of
// them.
INSTANTIATE_TEST_SUITE_P(
    Roads, ReadOperand,
    ::testing::Values(
        OperandRow{"ShortDecimal", u"0.1", static_cast<double>(0.1L)},
        OperandRow{"NegativeDecimal", u"-2.5", -2.5},
        OperandRow{"NineteenSignificantDigits", u"1234567890.123456789",
                   static_cast<double>(1234567890.123456789L)},
        OperandRow{"TwentySignificantDigits", u"12345678901.23456789",
                   static_cast<double>(12345678901.23456789L)},
        OperandRow{"LeadingZerosAreNoSignificantDigits", u"0000000000000000000000.5", 0.5},
        // The last places the exact powers of ten reach, and the first beyond them: values where
        // a power that is off by a little changes the double.
        OperandRow{"TwentySixDecimals", u"0.00000000000000000000000001",
                   static_cast<double>(1e-26L)},
        OperandRow{"TwentySixDecimalsOfNineteenDigits", u"0.00000002469588189546311528",
                   static_cast<double>(0.00000002469588189546311528L)},
        OperandRow{"TwentySevenDecimalsOfNineteenDigits", u"0.000000006472927700900931384",
                   static_cast<double>(0.000000006472927700900931384L)},
        OperandRow{"TwentyEightDecimalsTakeTheGeneralRoad", u"0.0000000007332076841766828074",
                   static_cast<double>(0.0000000007332076841766828074L)},
        // 1 + 2^-53 + 2^-80: the extended value is 1 + 2^-53, halfway between two doubles, and
        // that tie goes to 1; rounded straight to a double it would be the next one above 1.
        OperandRow{"RoundsToExtendedFirst",
                   u"1.000000000000000111022303289696266595390841680490723319962853565812110900"
                   u"87890625",
                   1.0}),
    testing::RowName{});

// --- The store to double ----------------------------------------------------------------------

// Half a unit in the last place of DBL_MAX: a value this far above it rounds to infinity.
const long double kHalfUlpAboveMax = std::ldexp(1.0L, DBL_MAX_EXP - DBL_MANT_DIG - 1);
// The spacing of long double values just above DBL_MAX.
const long double kExtendedUlpAtMax = std::ldexp(1.0L, DBL_MAX_EXP - LDBL_MANT_DIG);

struct StoreRow {
  const char* name;
  // Kept as long double so that a row can hold values no double can, such as -1e400L.
  long double value;
  std::optional<double> expected;  // none: the overflow failure
};

class StoreAsDouble : public ::testing::TestWithParam<StoreRow> {};

TEST_P(StoreAsDouble, RoundsToTheNearestDoubleOrOverflows) {
  const StoreRow& row = GetParam();
  // An empty optional selects the failure branch, so a row cannot ask for both a value and a
  // failure.
  if (row.expected) {
    EXPECT_EQ(storeAsDouble(row.value), *row.expected);
  } else {
    EXPECT_TRUE(
        failsWith([&] { storeAsDouble(row.value); }, FailureKind::Overflow, kOverflowMessage));
  }
}

// DBL_MAX is 2^1024 - 2^971, so half its last unit is 2^970, and the extended spacing there is
// 2^960. DBL_MAX + 2^970 - 2^960 is still nearer to DBL_MAX and rounds down. Exactly at DBL_MAX +
// 2^970 the tie goes to the even neighbour, 2^1024, which is out of range. At the small end
// nothing fails: 1e-400 simply becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Range, StoreAsDouble,
    ::testing::Values(
        StoreRow{"Ordinary", 2.5L, 2.5},
        StoreRow{"LargestDouble", static_cast<long double>(DBL_MAX), DBL_MAX},
        StoreRow{"JustBelowTheRoundingPointOfTheLargestDouble",
                 static_cast<long double>(DBL_MAX) + kHalfUlpAboveMax - kExtendedUlpAtMax, DBL_MAX},
        StoreRow{"HalfwayAboveTheLargestDoubleOverflows",
                 static_cast<long double>(DBL_MAX) + kHalfUlpAboveMax, std::nullopt},
        StoreRow{"NegativeBeyondTheRangeOverflows", -1e400L, std::nullopt},
        StoreRow{"SubnormalSurvives", 1e-320L, 1e-320},
        StoreRow{"BelowHalfTheSmallestSubnormalBecomesZero", 1e-400L, 0.0}),
    testing::RowName{});

// --- The failure as the user reads it ---------------------------------------------------------

struct FailureTextRow {
  const char* name;
  FailureKind kind;
  Text message;
  Text expected;
};

class FailureTextRule : public ::testing::TestWithParam<FailureTextRow> {};

// The rule looks at the code of the last character, not at whether it is punctuation.
TEST_P(FailureTextRule, AppendsAFullStopAfterCharactersAboveIt) {
  const FailureTextRow& row = GetParam();
  EXPECT_EQ(failureText(CalcError(row.kind, row.message)), row.expected);
}

// The full stop is U+002E. The Japanese messages end in characters far above it and get one; "/"
// is U+002F, just above, and gets one too. "." itself and "-", U+002D, do not. An empty message
// has no last character and must stay empty. The last four rows share one kind, so only the
// message makes the difference.
INSTANTIATE_TEST_SUITE_P(
    FullStopRule, FailureTextRule,
    ::testing::Values(
        FailureTextRow{"ConversionWithEmptyText", FailureKind::Conversion, conversionMessage(u""),
                       u"'' は浮動小数点数ではありません."},
        FailureTextRow{"DivisionByZero", FailureKind::DivisionByZero, kDivisionByZeroMessage,
                       u"0 による浮動小数点数除算."},
        FailureTextRow{"InvalidOperation", FailureKind::InvalidOperation, kInvalidOperationMessage,
                       u"不正な浮動小数点数演算命令."},
        FailureTextRow{"Overflow", FailureKind::Overflow, kOverflowMessage,
                       u"浮動小数点数のオーバーフロー."},
        FailureTextRow{"SlashIsAboveTheFullStop", FailureKind::Conversion, u"a/", u"a/."},
        FailureTextRow{"FullStopItselfGetsNone", FailureKind::Conversion, u"a.", u"a."},
        FailureTextRow{"MinusIsBelowTheFullStop", FailureKind::Conversion, u"a-", u"a-"},
        FailureTextRow{"EmptyMessageStaysEmpty", FailureKind::Conversion, u"", u""}),
    testing::RowName{});

// --- formatNumber -------------------------------------------------------------------------------

struct FormatRow {
  const char* name;
  double value;
  // Text with "." as the separator and an exponent without plus sign or padding, as in "1E15".
  Text expected;
};

class FormatNumber : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatNumber, WritesFifteenSignificantDigits) {
  const FormatRow& row = GetParam();
  EXPECT_EQ(formatNumber(row.value), row.expected);
}

// Fixed form covers sizes from 0.0001 up to below 1E15, and scientific form the rest. The choice
// has to follow the rounding: 999999999999999.5 carries to sixteen places and is written "1E15",
// while 0.000099999999999999995 carries up to "0.0001". Trailing zeros of the fraction are
// dropped, so 0.1 + 0.2, about 0.30000000000000004, shows as "0.3". Minus zero loses its sign, but
// infinity keeps it.
INSTANTIATE_TEST_SUITE_P(
    Layout, FormatNumber,
    ::testing::Values(
        FormatRow{"Integer", 14.0, u"14"}, FormatRow{"IntegerFilledWithZeros", 1200.0, u"1200"},
        FormatRow{"Fraction", 2.5, u"2.5"}, FormatRow{"NegativeFraction", -0.75, u"-0.75"},
        FormatRow{"LeadingZerosAfterThePoint", 0.05, u"0.05"},
        FormatRow{"SmallestFixedForm", 0.0001, u"0.0001"},
        FormatRow{"LargestScientificBelowOne", 0.00001, u"1E-5"},
        FormatRow{"ScientificWithFraction", 1.5e-7, u"1.5E-7"},
        FormatRow{"NegativeScientific", -0.00001, u"-1E-5"},
        FormatRow{"LargestFixedForm", 1e15 - 1, u"999999999999999"},
        FormatRow{"SmallestScientificAboveOne", 1e15, u"1E15"},
        FormatRow{"NegativeScientificAboveOne", -1e15, u"-1E15"},
        FormatRow{"SixteenDigitIntegerRoundsToFifteen", 1234567890123456.0, u"1.23456789012346E15"},
        FormatRow{"Third", 1.0 / 3.0, u"0.333333333333333"},
        FormatRow{"NotANumberIsNamed", std::numeric_limits<double>::quiet_NaN(), u"NAN"},
        FormatRow{"InfinityIsNamed", -std::numeric_limits<double>::infinity(), u"-INF"},
        FormatRow{"BinaryErrorHiddenByFifteenDigits", 0.1 + 0.2, u"0.3"},
        FormatRow{"ProductOfTwoEightDigitNumbers", 99999999.0 * 99999999.0, u"9.9999998E15"},
        FormatRow{"HalfUpInTheLastPlace", 123456789012345.5, u"123456789012346"},
        FormatRow{"CarryThroughEveryDigit", 9.999999999999999, u"10"},
        // 0.6999999999999999556 and 1.999999999999999111: the carry runs through the nines and
        // stops at the first digit.
        FormatRow{"CarryStopsAtTheFirstDigit", 0.7, u"0.7"},
        FormatRow{"CarryStopsAtTheFirstDigitOfAWholeNumber", 1.999999999999999, u"2"},
        FormatRow{"CarryCrossesIntoScientificForm", 999999999999999.5, u"1E15"},
        FormatRow{"CarryCrossesIntoFixedForm", 0.000099999999999999995, u"0.0001"},
        // The 18 digits are 1.35599721025955500: half up gives ...56, while rounding the exact
        // value (1.3559972102595549...) straight to 15 digits would give ...55.
        FormatRow{"RoundsTheEighteenDigitsNotTheExactValue", 1.355997210259555,
                  u"1.35599721025956"},
        FormatRow{"Zero", 0.0, u"0"}, FormatRow{"MinusZero", -0.0, u"0"},
        FormatRow{"Subnormal", 1e-320, u"9.99988867182683E-321"},
        FormatRow{"NegativeSubnormal", -1e-320, u"-9.99988867182683E-321"},
        FormatRow{"SmallestSubnormal", 5e-324, u"4.94065645841247E-324"},
        FormatRow{"LargestDouble", DBL_MAX, u"1.79769313486232E308"},
        FormatRow{"ThreeDigitExponent", 1e100, u"1E100"}),
    testing::RowName{});

// --- The four operations ----------------------------------------------------------------------

struct OperationRow {
  const char* name;
  double left;
  // The operator as a UTF-16 unit, as it stands in the expression text.
  char16_t op;
  double right;
  std::optional<double> expected;  // none: the failure below
  // Read only when expected is empty. The default lets the overflow rows leave it out.
  FailureKind failure = FailureKind::Overflow;
};

class Calculate : public ::testing::TestWithParam<OperationRow> {};

// Gives the message that belongs to a kind, so that a row names only the kind. The switch has no
// default branch, which lets a compiler warn when a new kind is not handled.
Text messageOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::DivisionByZero:
      return kDivisionByZeroMessage;
    case FailureKind::InvalidOperation:
      return kInvalidOperationMessage;
    case FailureKind::Overflow:
      return kOverflowMessage;
    case FailureKind::Conversion:
      break;
  }
  // Reached for Conversion, which no row of Calculate uses, as its operands are already numbers.
  return u"";
}

// Values are compared exactly, so a result that is off by one unit in the last place fails.
TEST_P(Calculate, ComputesOrFails) {
  const OperationRow& row = GetParam();
  if (row.expected) {
    EXPECT_EQ(calculate(row.left, row.op, row.right), *row.expected);
  } else {
    EXPECT_TRUE(failsWith([&] { calculate(row.left, row.op, row.right); }, row.failure,
                          messageOf(row.failure)));
  }
}

// With a zero divisor the dividend decides: zero by zero is an invalid operation, other dividends
// give a division by zero, and the sign of either zero plays no part. 1e308 * 10 is 1E309, which
// extended precision could still hold, so the failure marks the limit of the double result.
// Results that are too small do not fail: 5e-324 / 4 is a quarter of the smallest subnormal and
// becomes 0, while 1e-300 * 1e-20 survives as the subnormal 1e-320.
INSTANTIATE_TEST_SUITE_P(
    Operations, Calculate,
    ::testing::Values(
        OperationRow{"Product", 6.0, u'*', 7.0, 42.0},
        OperationRow{"Quotient", 6.0, u'/', 4.0, 1.5}, OperationRow{"Sum", 0.5, u'+', 0.25, 0.75},
        OperationRow{"Difference", 1.0, u'-', 3.0, -2.0},
        // 1 + (2^-53 + 2^-105) rounds to 1 + 2^-53 in extended precision, and that tie then
        // rounds to even, 1; a plain double sum would give the next double above 1.
        OperationRow{"RoundsThroughExtendedPrecision", 1.0, u'+', 0x1.0000000000001p-53, 1.0},
        OperationRow{"UnderflowKeepsASubnormal", 1e-300, u'*', 1e-20, 1e-320},
        OperationRow{"UnderflowBelowHalfTheSmallestSubnormalIsZero", 5e-324, u'/', 4.0, 0.0},
        OperationRow{"NonZeroByZero", 1.0, u'/', 0.0, std::nullopt, FailureKind::DivisionByZero},
        OperationRow{"NegativeByZero", -1.0, u'/', 0.0, std::nullopt, FailureKind::DivisionByZero},
        OperationRow{"ByMinusZero", 1.0, u'/', -0.0, std::nullopt, FailureKind::DivisionByZero},
        OperationRow{"ZeroByZero", 0.0, u'/', 0.0, std::nullopt, FailureKind::InvalidOperation},
        OperationRow{"MinusZeroByZero", -0.0, u'/', 0.0, std::nullopt,
                     FailureKind::InvalidOperation},
        OperationRow{"ProductOverflows", 1e308, u'*', 10.0, std::nullopt},
        OperationRow{"QuotientOverflows", 1e308, u'/', 0.1, std::nullopt},
        OperationRow{"SumOverflows", DBL_MAX, u'+', DBL_MAX, std::nullopt},
        OperationRow{"DifferenceOverflows", -DBL_MAX, u'-', DBL_MAX, std::nullopt}),
    testing::RowName{});

}  // namespace
}  // namespace pekano
