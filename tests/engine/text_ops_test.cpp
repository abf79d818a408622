// substringAt, eraseAt and insertAt clamp their positions and counts; every routine of the engine
// relies on exactly these rules, so each clamping edge gets a row.
#include "engine/text_ops.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

// Index is 1-based and, like count, is measured in UTF-16 units: 2, 1 on "abc" expects "b", and a
// full-width digit counts as one unit.
struct SubstringRow {
  const char* name;
  Text s;
  int index;
  int count;
  Text expected;
};

// Each routine has a fixture type of its own, which lets the three instantiations share the prefix
// "Clamping": the full names still differ, as in Clamping/SubstringAt and Clamping/EraseAt.
class SubstringAt : public ::testing::TestWithParam<SubstringRow> {};

TEST_P(SubstringAt, TakesTheClampedRange) {
  const SubstringRow& row = GetParam();
  EXPECT_EQ(substringAt(row.s, row.index, row.count), row.expected);
}

// An index below 1 acts as 1 and does not shorten the count: "abc" with 0, 2 expects "ab", not
// "a". The INT_MAX, INT_MAX row also guards the arithmetic, since adding the two as plain int
// would overflow. Row names end up in gtest names, so they must be unique within the table and
// hold only ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Clamping, SubstringAt,
    ::testing::Values(SubstringRow{"Middle", u"abc", 2, 1, u"b"},
                      SubstringRow{"Whole", u"12", 1, 2, u"12"},
                      SubstringRow{"IndexZeroReadsFromTheFirstUnit", u"12", 0, 1, u"1"},
                      SubstringRow{"IndexZeroTakesTheSameCountAsIndexOne", u"abc", 0, 2, u"ab"},
                      SubstringRow{"NegativeIndexReadsFromTheFirstUnit", u"12", -5, 1, u"1"},
                      SubstringRow{"StartJustPastTheEndIsEmpty", u"12", 3, 1, u""},
                      SubstringRow{"StartFarPastTheEndIsEmpty", u"12", 7, 2, u""},
                      SubstringRow{"NegativeCountIsEmpty", u"12", 2, -1, u""},
                      SubstringRow{"ZeroCountIsEmpty", u"12", 1, 0, u""},
                      SubstringRow{"CountIsCutAtTheEnd", u"abc", 2, 99, u"bc"},
                      SubstringRow{"EmptyText", u"", 1, 1, u""},
                      SubstringRow{"ExtremeIndexAndCountTakeEverything", u"abc", INT_MIN, INT_MAX,
                                   u"abc"},
                      SubstringRow{"ExtremeStartIsEmpty", u"abc", INT_MAX, INT_MAX, u""},
                      SubstringRow{"FullWidthCharacterIsOneUnit", u"１２", 2, 1, u"２"}),
    testing::RowName{});

struct EraseRow {
  const char* name;
  Text s;
  int index;
  int count;
  Text expected;
};

class EraseAt : public ::testing::TestWithParam<EraseRow> {};

TEST_P(EraseAt, RemovesTheClampedRange) {
  const EraseRow& row = GetParam();
  // GetParam() gives a const row and eraseAt edits its argument in place, so the test works on a
  // copy.
  Text s = row.s;
  eraseAt(s, row.index, row.count);
  EXPECT_EQ(s, row.expected);
}

// Unlike in substringAt, an index below 1 is not moved up to 1: "abc" with 0, 1 stays whole. The
// count is still cut at the end, so "abc" with 2, 99 loses "bc" and leaves "a".
INSTANTIATE_TEST_SUITE_P(
    Clamping, EraseAt,
    ::testing::Values(EraseRow{"FirstUnit", u"abc", 1, 1, u"bc"},
                      EraseRow{"MiddleUnit", u"abc", 2, 1, u"ac"},
                      EraseRow{"LastUnit", u"abc", 3, 1, u"ab"},
                      EraseRow{"CountIsCutAtTheEnd", u"abc", 2, 99, u"a"},
                      EraseRow{"HugeCountEmptiesTheText", u"abc", 1, INT_MAX, u""},
                      EraseRow{"IndexZeroChangesNothing", u"abc", 0, 1, u"abc"},
                      EraseRow{"NegativeIndexChangesNothing", u"abc", INT_MIN, 2, u"abc"},
                      EraseRow{"IndexPastTheEndChangesNothing", u"abc", 4, 1, u"abc"},
                      EraseRow{"ZeroCountChangesNothing", u"abc", 2, 0, u"abc"},
                      EraseRow{"NegativeCountChangesNothing", u"abc", 2, -1, u"abc"},
                      EraseRow{"EmptyTextStaysEmpty", u"", 1, 1, u""}),
    testing::RowName{});

// src is the text put in and s the text that receives it. Both are Text, so a row with the two
// swapped would still compile.
struct InsertRow {
  const char* name;
  Text src;
  Text s;
  int index;
  Text expected;
};

class InsertAt : public ::testing::TestWithParam<InsertRow> {};

TEST_P(InsertAt, PutsTheTextAtTheClampedPosition) {
  const InsertRow& row = GetParam();
  Text s = row.s;
  insertAt(s, row.index, row.src);
  EXPECT_EQ(s, row.expected);
}

// The index is clamped on both sides and the insertion still happens: in "ab", -3 acts as 1 and
// gives "xab", while 9 acts as 3, just past the last unit, and gives "abx".
INSTANTIATE_TEST_SUITE_P(
    Clamping, InsertAt,
    ::testing::Values(InsertRow{"AtTheFront", u"x", u"ab", 1, u"xab"},
                      InsertRow{"InTheMiddle", u"x", u"ab", 2, u"axb"},
                      InsertRow{"JustAfterTheEndAppends", u"x", u"ab", 3, u"abx"},
                      InsertRow{"IndexZeroGoesToTheFront", u"x", u"ab", 0, u"xab"},
                      InsertRow{"NegativeIndexGoesToTheFront", u"x", u"ab", -3, u"xab"},
                      InsertRow{"IndexPastTheEndAppends", u"x", u"ab", 9, u"abx"},
                      InsertRow{"HugeIndexAppends", u"x", u"ab", INT_MAX, u"abx"},
                      InsertRow{"SeveralUnitsLandFromTheIndexOn", u"xy", u"ab", 2, u"axyb"},
                      InsertRow{"IntoTheEmptyText", u"xy", u"", 5, u"xy"},
                      InsertRow{"EmptySourceChangesNothing", u"", u"ab", 1, u"ab"}),
    testing::RowName{});

}  // namespace
}  // namespace pekano
