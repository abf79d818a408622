// Character classes: the class table, and where a number in scientific form begins and ends.
#include "engine/character_class.h"

#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

// --- classifyCharacter ------------------------------------------------------------------------

struct ClassRow {
  const char* name;
  Text characters;  // each one is classified alone
  CharClass expected;
};

class ClassifyCharacter : public ::testing::TestWithParam<ClassRow> {};

TEST_P(ClassifyCharacter, ClassifiesEachCharacter) {
  const ClassRow& row = GetParam();
  for (const char16_t c : row.characters) {
    EXPECT_EQ(classifyCharacter(c), row.expected) << toUtf8(Text(1, c));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyCharacter,
    ::testing::Values(ClassRow{"DigitsAndPointAreNumberCharacters", u"0123456789.",
                               CharClass::Number},
                      ClassRow{"MultiplicativeOperators", u"*/", CharClass::MultiplyDivide},
                      ClassRow{"AdditiveOperators", u"+-", CharClass::AddSubtract},
                      ClassRow{"OpeningBracket", u"(", CharClass::OpenBracket},
                      ClassRow{"ClosingBracket", u")", CharClass::CloseBracket},
                      ClassRow{"EverythingElse", u"Ee =,a\t\\×÷１＋（．・−", CharClass::Other}),
    testing::RowName{});

// A character beyond ASCII is junk even when its low byte is that of a digit or an operator.
TEST(ClassifyCharacter, NulAndCharactersBeyondAsciiAreOther) {
  EXPECT_EQ(classifyCharacter(u'\0'), CharClass::Other);
  EXPECT_EQ(classifyCharacter(u'\u0130'), CharClass::Other);  // low byte "0"
  EXPECT_EQ(classifyCharacter(u'\u012A'), CharClass::Other);  // low byte "*"
  EXPECT_EQ(classifyCharacter(u'\u0128'), CharClass::Other);  // low byte "("
}

// --- classAt: a number in scientific form is number characters throughout ---------------------

struct ClassAtRow {
  const char* name;
  Text text;
  // The class of every position, one character each: n number, * multiply or divide, + add or
  // subtract, ( and ) brackets, ? other.
  const char* classes;
};

char symbolOf(CharClass charClass) {
  switch (charClass) {
    case CharClass::Number:
      return 'n';
    case CharClass::MultiplyDivide:
      return '*';
    case CharClass::AddSubtract:
      return '+';
    case CharClass::OpenBracket:
      return '(';
    case CharClass::CloseBracket:
      return ')';
    case CharClass::Other:
      break;
  }
  return '?';
}

class ClassAt : public ::testing::TestWithParam<ClassAtRow> {};

TEST_P(ClassAt, ReadsScientificNumbersWhole) {
  const ClassAtRow& row = GetParam();
  std::string classes;
  for (int p = 1; p <= lengthOf(row.text); ++p) classes += symbolOf(classAt(row.text, p));
  EXPECT_EQ(classes, row.classes);
}

INSTANTIATE_TEST_SUITE_P(
    ScientificForm, ClassAt,
    ::testing::Values(ClassAtRow{"PlainExpression", u"1+2*(3)", "n+n*(n)"},
                      ClassAtRow{"NegativeExponent", u"1E-5+1", "nnnn+n"},
                      ClassAtRow{"PositiveExponent", u"2.5e+7*2", "nnnnnn*n"},
                      ClassAtRow{"UnsignedExponent", u"1E20-3", "nnnn+n"},
                      ClassAtRow{"ExponentWithoutDigitsIsOther", u"1E-", "n?+"},
                      ClassAtRow{"ExponentWithoutNumberIsOther", u"E5", "?n"},
                      ClassAtRow{"ExponentAfterABracketIsOther", u")E5", ")?n"},
                      ClassAtRow{"SignWithoutDigitStaysAnOperator", u"1E+-2", "n?++n"},
                      ClassAtRow{"EmptyText", u"", ""}),
    testing::RowName{});

// Position 0 reads the first character, as substringAt(s, 0, 1) does; past the end there is
// nothing.
TEST(ClassAt, PositionsOutsideTheTextFollowSubstringAt) {
  EXPECT_EQ(classAt(u"(2", 0), CharClass::OpenBracket);
  EXPECT_EQ(classAt(u"(2", 3), CharClass::Other);
}

}  // namespace
}  // namespace pekano
