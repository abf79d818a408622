// Copy, Delete and Insert clamp their positions and counts; every routine of the engine relies on
// exactly these rules, so each clamping edge gets a row.
#include "engine/text_ops.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

struct CopyRow {
  const char* name;
  Text s;
  int index;
  int count;
  Text expected;
};

class CopyTest : public ::testing::TestWithParam<CopyRow> {};

TEST_P(CopyTest, TakesTheClampedRange) {
  const CopyRow& row = GetParam();
  EXPECT_EQ(Copy(row.s, row.index, row.count), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clamping, CopyTest,
    ::testing::Values(CopyRow{"Middle", u"abc", 2, 1, u"b"}, CopyRow{"Whole", u"12", 1, 2, u"12"},
                      CopyRow{"IndexZeroReadsFromTheFirstUnit", u"12", 0, 1, u"1"},
                      CopyRow{"IndexZeroTakesTheSameCountAsIndexOne", u"abc", 0, 2, u"ab"},
                      CopyRow{"NegativeIndexReadsFromTheFirstUnit", u"12", -5, 1, u"1"},
                      CopyRow{"StartJustPastTheEndIsEmpty", u"12", 3, 1, u""},
                      CopyRow{"StartFarPastTheEndIsEmpty", u"12", 7, 2, u""},
                      CopyRow{"NegativeCountIsEmpty", u"12", 2, -1, u""},
                      CopyRow{"ZeroCountIsEmpty", u"12", 1, 0, u""},
                      CopyRow{"CountIsCutAtTheEnd", u"abc", 2, 99, u"bc"},
                      CopyRow{"EmptyText", u"", 1, 1, u""},
                      CopyRow{"ExtremeIndexAndCountTakeEverything", u"abc", INT_MIN, INT_MAX,
                              u"abc"},
                      CopyRow{"ExtremeStartIsEmpty", u"abc", INT_MAX, INT_MAX, u""},
                      CopyRow{"FullWidthCharacterIsOneUnit", u"１２", 2, 1, u"２"}),
    testing::RowName{});

struct DeleteRow {
  const char* name;
  Text s;
  int index;
  int count;
  Text expected;
};

class DeleteTest : public ::testing::TestWithParam<DeleteRow> {};

TEST_P(DeleteTest, RemovesTheClampedRange) {
  const DeleteRow& row = GetParam();
  Text s = row.s;
  Delete(s, row.index, row.count);
  EXPECT_EQ(s, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clamping, DeleteTest,
    ::testing::Values(DeleteRow{"FirstUnit", u"abc", 1, 1, u"bc"},
                      DeleteRow{"MiddleUnit", u"abc", 2, 1, u"ac"},
                      DeleteRow{"LastUnit", u"abc", 3, 1, u"ab"},
                      DeleteRow{"CountIsCutAtTheEnd", u"abc", 2, 99, u"a"},
                      DeleteRow{"HugeCountEmptiesTheText", u"abc", 1, INT_MAX, u""},
                      DeleteRow{"IndexZeroChangesNothing", u"abc", 0, 1, u"abc"},
                      DeleteRow{"NegativeIndexChangesNothing", u"abc", INT_MIN, 2, u"abc"},
                      DeleteRow{"IndexPastTheEndChangesNothing", u"abc", 4, 1, u"abc"},
                      DeleteRow{"ZeroCountChangesNothing", u"abc", 2, 0, u"abc"},
                      DeleteRow{"NegativeCountChangesNothing", u"abc", 2, -1, u"abc"},
                      DeleteRow{"EmptyTextStaysEmpty", u"", 1, 1, u""}),
    testing::RowName{});

struct InsertRow {
  const char* name;
  Text src;
  Text s;
  int index;
  Text expected;
};

class InsertTest : public ::testing::TestWithParam<InsertRow> {};

TEST_P(InsertTest, PutsTheTextAtTheClampedPosition) {
  const InsertRow& row = GetParam();
  Text s = row.s;
  Insert(row.src, s, row.index);
  EXPECT_EQ(s, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clamping, InsertTest,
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
