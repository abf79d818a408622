// Normalising and checking what the user typed or pasted: character mapping, junk, the implied
// "*", the token order, the trailing operator and the bracket balance.
#include "engine/expression_normalisation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

// One accepted line and the exact text it must become. Rows of this type hold only lines that pass
// the checks, since the test below expects Passed for each of them. Refused lines belong in
// StatusRow or UnreadRow.
struct CleanRow {
  // Keep it unique within its table and made of ASCII letters, digits or underscores. RowName is
  // handed to gtest as the name generator for these tables, and gtest demands that form of a
  // parameterised test name.
  const char* name;
  Text typed;
  // Compared whole, so it has to include what normalisation adds, such as an implied "*" or a
  // balancing bracket, as well as leave out what it drops.
  Text expected;
};

// Empty because the row is all the state a case needs. The suites instantiated on it under
// different prefixes all run the one body below, so a change to that body affects every table of
// CleanRow.
class NormalisesTo : public ::testing::TestWithParam<CleanRow> {};

TEST_P(NormalisesTo, TheCleanExpression) {
  const CleanRow& row = GetParam();
  // A copy, because normaliseExpression edits its argument in place and GetParam hands out a const
  // reference to the row.
  Text expression = row.typed;
  // EXPECT rather than ASSERT, so that the text is still compared after a failed check and the
  // report shows both the status and how far the line got.
  EXPECT_EQ(normaliseExpression(expression), CheckStatus::Passed) << "a check failed";
  EXPECT_EQ(expression, row.expected);
}

// Each of these lines maps character for character and keeps its length: seven characters of
// "２×（３－１）" give the seven of "2*(3-1)". The bracket there follows an operator, so no product is
// added. The last row guards the other direction: a line that is already clean must come out
// unchanged.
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

// Nothing dropped here separates two numbers, which is why dropping is allowed: it stands at an
// end of the line or beside an operator. The comma of "1,000" is the exception, as it groups
// exactly three digits. An "E" counts as junk unless it has a number before it and digits after
// it, so "1E" leaves "1" and "E5" leaves "5".
INSTANTIATE_TEST_SUITE_P(
    Junk, NormalisesTo,
    ::testing::Values(CleanRow{"Spaces", u" 1 + 2 ", u"1+2"},
                      CleanRow{"CurrencyAndThousandsSeparator", u"¥1,000", u"1000"},
                      CleanRow{"ControlCharactersAndBackslash", u"1\t+\\2", u"1+2"},
                      CleanRow{"ExponentWithoutDigits", u"1E", u"1"},
                      CleanRow{"ExponentWithoutANumber", u"E5", u"5"}),
    testing::RowName{});

// The "E", its sign and its digits belong to the number, so the "-" in "1E-5+1" is no subtraction
// and must survive as it is. In "1E－５" the sign and digit are full-width, so the exponent can only
// be recognised by their mapped values. An exponent's last digit also counts as a number before a
// bracket: "2E3(4)" becomes "2E3*(4)", not "2*E3(4)" or a refusal.
INSTANTIATE_TEST_SUITE_P(
    ScientificNumbers, NormalisesTo,
    ::testing::Values(CleanRow{"NegativeExponentKept", u"1E-5+1", u"1E-5+1"},
                      CleanRow{"PositiveExponentKept", u"2.5e+7*2", u"2.5e+7*2"},
                      CleanRow{"FullWidthExponentDigits", u"1E－５", u"1E-5"},
                      CleanRow{"NumberBeforeBracketGetsTheProduct", u"2E3(4)", u"2E3*(4)"},
                      CleanRow{"SignedExponentBeforeBracket", u"1e-5(2)", u"1e-5*(2)"}),
    testing::RowName{});

// What counts is which characters are neighbours once junk has gone: "2a(3)" has a letter between
// number and bracket, yet still gets its "*". A lone point is a number character, hence ".*(3)".
// Only a number directly before "(" gets the product, so "2((3))" gains one "*" and not two. The
// rule has no mirror image: "(2)3" is refused as WrongOrder further down.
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

// Balancing goes by counts alone: surplus "(" are closed at the end and surplus ")" are opened at
// the front. "1))" has two closing and no opening brackets, so two "(" go in front. "3)+(4" has
// one of each and is left alone, although they do not pair up. "5-(" may become "5-()" even though
// a typed "()" is refused, so the order rule must not be applied to the brackets added here.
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

// A line that fails a check, with the status it must give. There is no field for the resulting
// text, because these tests make no promise about what the expression holds after such a failure.
struct StatusRow {
  const char* name;
  Text typed;
  CheckStatus status;
};

// Kept apart from NormalisesTo because gtest runs each TEST_P of a fixture for all rows
// instantiated on it, and these rows need a different assertion.
class StopsWith : public ::testing::TestWithParam<StatusRow> {};

TEST_P(StopsWith, TheFailedCheck) {
  const StatusRow& row = GetParam();
  Text expression = row.typed;
  // Called without the second argument, which is optional. Tests that also care which character
  // stopped the line use StopsAtAnUnreadCharacter.
  EXPECT_EQ(normaliseExpression(expression), row.status);
}

// The order is judged on what is left after cutting and dropping. "1E--5" loses its "E" and
// becomes "1--5", two signs in a row; "(1)2=3" is cut to "(1)2", a number straight after a
// bracket. A sign may follow "*" or "/" but not "+" or "-", so "1+-2" fails while "3*-2" passes.
// "1++" breaks two rules at once, and the order error has to win over the trailing operator.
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
        StatusRow{"SequenceIsCheckedBeforeTheEnd", u"1++", CheckStatus::WrongOrder},
        // Both read as minus signs, and two of them in a row make no expression.
        StatusRow{"DashThenTriangle", u"5ー▲3", CheckStatus::WrongOrder}),
    testing::RowName{});

// Once the unknown characters are dropped, nothing is left to calculate.
INSTANTIATE_TEST_SUITE_P(
    NothingToCalculate, StopsWith,
    ::testing::Values(StatusRow{"OnlyLetters", u"abc", CheckStatus::WrongOrder},
                      StatusRow{"OnlyJunkOfOtherScripts", u"円　＄", CheckStatus::WrongOrder},
                      StatusRow{"EqualsFirst", u"=5", CheckStatus::WrongOrder},
                      StatusRow{"FullWidthLetterE", u"Ｅ", CheckStatus::WrongOrder}),
    testing::RowName{});

// Here too the end is the end of the cleaned line: "5*x" and "5*=3" both shrink to "5*", and "1E-"
// to "1-". "(5+" must be caught before its bracket is closed, since a typed "(2+)" gives
// WrongOrder instead and the user would get a different status.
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

// The operators of Japanese documents, read where an operator can stand and dropped elsewhere
// like any unknown character.
INSTANTIATE_TEST_SUITE_P(DocumentOperators, NormalisesTo,
                         ::testing::Values(CleanRow{"LetterTimes", u"1200x3", u"1200*3"},
                                           CleanRow{"CapitalTimes", u"1200X3", u"1200*3"},
                                           CleanRow{"CrossTimes", u"1200✕3", u"1200*3"},
                                           CleanRow{"HeavyCrossTimes", u"1200✖3", u"1200*3"},
                                           CleanRow{"TimesWithSpaces", u"1200 x 3", u"1200*3"},
                                           CleanRow{"TimesAfterBracket", u"(2)x3", u"(2)*3"},
                                           CleanRow{"TimesBeforeBracket", u"2x(3)", u"2*(3)"},
                                           CleanRow{"TimesBeforeASign", u"3x-2", u"3*-2"},
                                           CleanRow{"TimesBeforeSpacedSign", u"3 x - 2", u"3*-2"},
                                           CleanRow{"TimesBeforeATriangle", u"3x▲2", u"3*-2"},
                                           CleanRow{"LongVowelMarkMinus", u"5ー3", u"5-3"},
                                           CleanRow{"HorizontalBarMinus", u"5―3", u"5-3"},
                                           CleanRow{"HyphenMinus", u"5‐3", u"5-3"},
                                           CleanRow{"EnDashMinus", u"5–3", u"5-3"},
                                           CleanRow{"EmDashMinus", u"5—3", u"5-3"},
                                           CleanRow{"SmallHyphenMinus", u"5﹣3", u"5-3"},
                                           CleanRow{"DashWithIdeographicSpaces", u"５　ー　３",
                                                    u"5-3"},
                                           CleanRow{"BlackTriangle", u"▲1,200", u"-1200"},
                                           CleanRow{"WhiteTriangle", u"△500+1000", u"-500+1000"},
                                           CleanRow{"TriangleBeforeBracket", u"▲(1+2)", u"-(1+2)"},
                                           CleanRow{"TriangleAndSpace", u"▲ 5", u"-5"},
                                           CleanRow{"TriangleAfterOperator", u"2×▲3", u"2*-3"}),
                         testing::RowName{});

// Where none of them can be an operator, they go like any unknown character.
INSTANTIATE_TEST_SUITE_P(DocumentOperatorsElsewhere, NormalisesTo,
                         ::testing::Values(CleanRow{"TimesAtTheStart", u"x5", u"5"},
                                           CleanRow{"TimesAtTheEnd", u"5x", u"5"},
                                           CleanRow{"TimesAfterAnOperator", u"5+x3", u"5+3"},
                                           CleanRow{"TimesBeforeAnOperatorAlone", u"5x*3", u"5*3"},
                                           CleanRow{"DashAtTheEnd", u"5ー", u"5"},
                                           CleanRow{"DashBeforeAnOperator", u"5ー*3", u"5*3"},
                                           CleanRow{"DashInAWordBeforeANumber", u"コーヒー3杯",
                                                    u"3"},
                                           CleanRow{"TriangleAtTheEnd", u"5▲", u"5"},
                                           CleanRow{"DoubledTriangle", u"▲▲5", u"-5"},
                                           CleanRow{"LetterInAWord", u"max3", u"3"}),
                         testing::RowName{});

// Grouping commas join the digits of one number, as they always have.
INSTANTIATE_TEST_SUITE_P(
    GroupingCommas, NormalisesTo,
    ::testing::Values(CleanRow{"Thousands", u"1,200", u"1200"},
                      CleanRow{"Millions", u"12,345,678", u"12345678"},
                      CleanRow{"FullWidth", u"１，２００", u"1200"},
                      CleanRow{"MixedWidths", u"１，２００,０００", u"1200000"},
                      CleanRow{"WithAFraction", u"1,200.5", u"1200.5"},
                      CleanRow{"CurrencyAndTimes", u"￥1,200×3", u"1200*3"},
                      CleanRow{"WordsAround", u"合計：1,200円", u"1200"},
                      CleanRow{"SpacesAroundOperators", u"1200 * 3", u"1200*3"},
                      CleanRow{"AnswerLineOfAGroupedNumber", u"1,200x3=3600", u"1200*3"}),
    testing::RowName{});

// A line refused because of one character that can be neither read nor dropped without changing
// the value. It records the status and the character to be named.
struct UnreadRow {
  const char* name;
  Text typed;
  CheckStatus status;
  // A Text and not a char16_t, because one character can take two UTF-16 units: the emoji row
  // expects both halves of its surrogate pair. It holds the character as typed, so a full-width
  // comma is named as "，" and not as ",".
  Text unread;
};

// Its own fixture, because these rows must check three results together: the status, the named
// character and the untouched line.
class StopsAtAnUnreadCharacter : public ::testing::TestWithParam<UnreadRow> {};

// The line is refused as the user typed it, naming the character that stopped it.
TEST_P(StopsAtAnUnreadCharacter, AndNamesIt) {
  const UnreadRow& row = GetParam();
  Text expression = row.typed;
  // Starts empty, so a match with the row shows that the call itself filled it in.
  Text unread;
  EXPECT_EQ(normaliseExpression(expression, &unread), row.status);
  EXPECT_EQ(unread, row.unread);
  // Compared with the typed text, not a half-cleaned one: "１，２０" has to stay full-width after the
  // refusal. This is why the row needs no separate expected text.
  EXPECT_EQ(expression, row.typed) << "the line must stay as typed";
}

// Dropping what stands between two numbers would join them into a number nobody wrote.
INSTANTIATE_TEST_SUITE_P(
    BetweenNumbers, StopsAtAnUnreadCharacter,
    ::testing::Values(
        UnreadRow{"SpreadsheetColumn", u"1,200\n3,400\n5,600", CheckStatus::NumbersRunTogether,
                  u"\n"},
        UnreadRow{"SpreadsheetRow", u"1,200\t3,400", CheckStatus::NumbersRunTogether, u"\t"},
        UnreadRow{"MonthAndDay", u"12月18日", CheckStatus::NumbersRunTogether, u"月"},
        UnreadRow{"DecimalMiddleDotThenWords", u"4・5月分：30,000円",
                  CheckStatus::NumbersRunTogether, u"月"},
        UnreadRow{"IdeographicComma", u"1、2", CheckStatus::NumbersRunTogether, u"、"},
        UnreadRow{"DecimalComma", u"1,5", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"SpaceAsThousandsSeparator", u"1 000", CheckStatus::NumbersRunTogether, u" "},
        UnreadRow{"CommaBeforeTwoDigits", u"1,20", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"CommaBeforeFourDigits", u"1,2000", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"SecondGroupTooShort", u"1,200,00", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"FullWidthCommaBeforeTwoDigits", u"１，２０", CheckStatus::NumbersRunTogether,
                  u"，"},
        UnreadRow{"CommaAndSpace", u"1, 200", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"TwoCommas", u"1,,200", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"CommaAfterAFraction", u"1.5,000", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"CommaAfterAnExponent", u"1E3,000", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"CommaBeforeAPoint", u"1,.5", CheckStatus::NumbersRunTogether, u","},
        UnreadRow{"DoubledTimes", u"5xx3", CheckStatus::NumbersRunTogether, u"x"},
        UnreadRow{"DoubledDash", u"5ーー3", CheckStatus::NumbersRunTogether, u"ー"},
        UnreadRow{"TimesAfterAWord", u"1200円x3", CheckStatus::NumbersRunTogether, u"円"},
        UnreadRow{"FullWidthLetterE", u"１Ｅ５", CheckStatus::NumbersRunTogether, u"Ｅ"},
        UnreadRow{"JunkBetweenExponentAndDigits", u"1Ex5", CheckStatus::NumbersRunTogether, u"E"},
        UnreadRow{"SecondExponent", u"2E5E5", CheckStatus::NumbersRunTogether, u"E"},
        UnreadRow{"EmojiBetween", u"1😀2", CheckStatus::NumbersRunTogether, u"😀"}),
    testing::RowName{});

// A character that changes the value of the number before it.
INSTANTIATE_TEST_SUITE_P(
    AfterANumber, StopsAtAnUnreadCharacter,
    ::testing::Values(
        UnreadRow{"TenThousandThenThousand", u"1万2千", CheckStatus::UnreadSuffix, u"万"},
        UnreadRow{"TenThousandYen", u"1.5万円", CheckStatus::UnreadSuffix, u"万"},
        UnreadRow{"FullWidthThousandYen", u"３千円", CheckStatus::UnreadSuffix, u"千"},
        UnreadRow{"Percent", u"1000*10%", CheckStatus::UnreadSuffix, u"%"},
        UnreadRow{"FullWidthPercentAfterGroupedYen", u"１２３，４５６円×８％",
                  CheckStatus::UnreadSuffix, u"％"},
        UnreadRow{"Hundred", u"3百", CheckStatus::UnreadSuffix, u"百"},
        UnreadRow{"HundredMillion", u"2億", CheckStatus::UnreadSuffix, u"億"},
        UnreadRow{"Trillion", u"1兆+1", CheckStatus::UnreadSuffix, u"兆"},
        UnreadRow{"TenthParts", u"3割", CheckStatus::UnreadSuffix, u"割"},
        UnreadRow{"PercentAfterASpace", u"10 %", CheckStatus::UnreadSuffix, u"%"},
        UnreadRow{"PercentOfABracket", u"(1+2)%", CheckStatus::UnreadSuffix, u"%"}),
    testing::RowName{});

// A dash where a sign can stand and no operator: dropping it would lose the sign.
INSTANTIATE_TEST_SUITE_P(
    BeforeANumber, StopsAtAnUnreadCharacter,
    ::testing::Values(UnreadRow{"DashAtTheStart", u"ー5", CheckStatus::UnreadSign, u"ー"},
                      UnreadRow{"DashAfterTimes", u"3×ー2", CheckStatus::UnreadSign, u"ー"},
                      UnreadRow{"EmDashInBrackets", u"(—5)", CheckStatus::UnreadSign, u"—"},
                      UnreadRow{"DashBeforeBracket", u"2*―(3)", CheckStatus::UnreadSign, u"―"}),
    testing::RowName{});

// Every operator of Japanese documents in every place: at the start, at the end, doubled, and
// next to each operator. "c" in a pattern stands for the character; an expected text starting
// with "!" is a refusal: "!between" and "!sign" name the character, "!order" is a wrong order.
struct PlacementRow {
  // Used only in failure messages. These rows run in a loop inside a plain TEST, so gtest's rules
  // for test names do not apply to it.
  const char* name;
  // Every "c" is replaced, which is how "5cc3" gets a doubled character. A pattern therefore
  // cannot contain a "c" that is meant literally.
  Text pattern;
  // Read as "*" only where a product can stand, otherwise dropped. "5c-3" gives "5*-3" because a
  // sign may follow a product, while "5+c3" gives "5+3" because the place after "+" is already
  // taken.
  Text asTimes;     // x X ✕ ✖
  // Read as "-" between two operands. Where only a sign could stand the line is refused, and at
  // the end or before "*", "/" or ")" the dash is dropped. "5c-3" is read as "5--3", hence
  // "!order".
  Text asDash;      // ー ― ‐ – — ﹣
  // Read as a minus at the start and after an operator too, where a dash would be refused. "5*c3"
  // becomes "5*-3", but "5+c3" becomes "5+-3" and fails the order check. Before another operator
  // it is dropped, so "5c-3" is just "5-3".
  Text asTriangle;  // ▲ △
};

// Each row is tried with all twelve characters, four crosses, six dashes and two triangles, so the
// fifteen rows make 180 lines. The three expected texts must hold for every character of their
// group; one that behaves differently needs a group of its own.
const PlacementRow kPlacements[] = {
    {"AtTheStart", u"c5", u"5", u"!sign", u"-5"},
    {"AtTheEnd", u"5c", u"5", u"5", u"5"},
    {"Doubled", u"5cc3", u"!between", u"!between", u"5-3"},
    {"AfterPlus", u"5+c3", u"5+3", u"!sign", u"!order"},
    {"BeforePlus", u"5c+3", u"5*+3", u"!order", u"5+3"},
    {"AfterMinus", u"5-c3", u"5-3", u"!sign", u"!order"},
    {"BeforeMinus", u"5c-3", u"5*-3", u"!order", u"5-3"},
    {"AfterTimes", u"5*c3", u"5*3", u"!sign", u"5*-3"},
    {"BeforeTimes", u"5c*3", u"5*3", u"5*3", u"5*3"},
    {"AfterDivide", u"5/c3", u"5/3", u"!sign", u"5/-3"},
    {"BeforeDivide", u"5c/3", u"5/3", u"5/3", u"5/3"},
    {"AfterOpenBracket", u"(c3)", u"(3)", u"!sign", u"(-3)"},
    {"BeforeCloseBracket", u"(3c)", u"(3)", u"(3)", u"(3)"},
    {"BetweenBrackets", u"(3)c(4)", u"(3)*(4)", u"(3)-(4)", u"(3)-(4)"},
    {"BetweenNumberAndBracket", u"3c(4)", u"3*(4)", u"3-(4)", u"3-(4)"},
};

// Builds one line from a pattern and checks it against one expectation. The caller picks the
// column that fits the character. Since the character is a single char16_t, one that needs a
// surrogate pair cannot be tested this way.
void checkPlacement(const PlacementRow& row, char16_t character, const Text& expected) {
  Text typed = row.pattern;
  // Works on the copy, so the row's pattern keeps its "c" for the next character.
  std::replace(typed.begin(), typed.end(), u'c', character);
  // A second copy, because the call edits its argument while the message below still has to show
  // the line as typed.
  Text expression = typed;
  Text unread;
  const CheckStatus status = normaliseExpression(expression, &unread);
  // Passed to each assertion, because all the cases share one test and a bare failure would not
  // tell which row and character it came from.
  const std::string where = std::string(row.name) + " " + toUtf8(typed);
  // The markers are matched by their full text. A new or misspelt one falls through to the last
  // branch, where it is compared as if it were a clean expression, and so shows up as a failure.
  if (expected == u"!between" || expected == u"!sign") {
    EXPECT_EQ(status,
              expected == u"!between" ? CheckStatus::NumbersRunTogether : CheckStatus::UnreadSign)
        << where;
    // Exactly one character is named even when two stand together: for "5xx3" the expected text is
    // "x", not "xx".
    EXPECT_EQ(unread, Text(1, character)) << where;
  } else if (expected == u"!order") {
    // Only the status matters here. The operator was read, and it is its neighbour that makes the
    // order wrong, so there is no unread character to check.
    EXPECT_EQ(status, CheckStatus::WrongOrder) << where;
  } else {
    EXPECT_EQ(status, CheckStatus::Passed) << where;
    // The status alone cannot tell a character that was read from one that was dropped, as both
    // pass. The text can: "3x(4)" must give "3*(4)", and "5x*3" must give "5*3".
    EXPECT_EQ(expression, expected) << where;
  }
}

// One test covers the whole table. The checks are EXPECTs, so a failing line does not stop the
// rest and one run reports every wrong placement.
TEST(DocumentOperatorPlacements, ReadOrDropOrRefuseAsTheirPlaceSays) {
  for (const PlacementRow& row : kPlacements) {
    // Wrapped in Text because a loop over the bare literal would also visit its terminating zero
    // and test a NUL as if it were an operator. The same holds for the two loops below.
    for (const char16_t c : Text(u"xX✕✖")) checkPlacement(row, c, row.asTimes);
    for (const char16_t c : Text(u"ー―‐–—﹣")) checkPlacement(row, c, row.asDash);
    // Groups are matched to columns by hand here, so a character added to one of these strings
    // must also obey that column in every row of the table.
    for (const char16_t c : Text(u"▲△")) checkPlacement(row, c, row.asTriangle);
  }
}

}  // namespace
}  // namespace pekano
