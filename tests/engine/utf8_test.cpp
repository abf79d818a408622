// UTF-8 to UTF-16 and back, as the developer tool and the exception text use them.
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/test_support.h"

namespace pekano {
namespace {

// The bytes come from a plain string literal, so a row cannot hold a NUL byte: the std::string
// would end there.
struct DecodeRow {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

class FromUtf8 : public ::testing::TestWithParam<DecodeRow> {};

// Malformed input is an ordinary case with an expected text, not an error: an exception from
// fromUtf8 would fail the row.
TEST_P(FromUtf8, DecodesOrReplaces) {
  const DecodeRow& row = GetParam();
  EXPECT_EQ(fromUtf8(row.bytes), row.expected);
}

// Bad input yields one U+FFFD per byte, not one per sequence: the truncated E3 81 expects two and
// the encoded surrogate ED A0 80 three. Good characters around a bad byte survive. F0 9F 98 80 is
// U+1F600, which becomes the two units D83D DE00. The literal with the lone continuation byte is
// split after \x80 because a hex escape would otherwise swallow the following "2".
INSTANTIATE_TEST_SUITE_P(
    Sequences, FromUtf8,
    ::testing::Values(
        DecodeRow{"Ascii", "1+2", u"1+2"}, DecodeRow{"TwoBytes", "\xC3\x97", u"×"},
        DecodeRow{"ThreeBytes", "\xEF\xBC\x91", u"１"},
        DecodeRow{"FourBytesBecomeASurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        DecodeRow{"LoneContinuationByte",
                  "1\x80"
                  "2",
                  u"1\uFFFD2"},
        DecodeRow{"TruncatedSequence", "\xE3\x81", u"\uFFFD\uFFFD"},
        DecodeRow{"OverlongForm", "\xC0\xAF", u"\uFFFD\uFFFD"},
        DecodeRow{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"FiveByteLeadIsNoLead", "\xF9\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"SixByteLeadIsNoLead", "\xFC\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"ByteFFIsNoLead", "\xFF", u"\uFFFD"}),
    testing::RowName{});

// Where one length of sequence ends and the next begins, and around the surrogates.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FromUtf8,
    ::testing::Values(
        DecodeRow{"LastOneByteCharacter", "\x7F", u"\u007F"},
        DecodeRow{"LastTwoByteCharacter", "\xDF\xBF", u"\u07FF"},
        DecodeRow{"FirstThreeByteCharacter", "\xE0\xA0\x80", u"\u0800"},
        DecodeRow{"OverlongThreeByteForm", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"LastBeforeTheSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
        DecodeRow{"LastSurrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"FirstAfterTheSurrogates", "\xEE\x80\x80", u"\uE000"},
        DecodeRow{"LastThreeByteCharacter", "\xEF\xBF\xBF", u"\uFFFF"},
        DecodeRow{"FirstFourByteCharacter", "\xF0\x90\x80\x80", u"\U00010000"},
        DecodeRow{"OverlongFourByteForm", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeRow{"LastFourByteLead", "\xF7\xBF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"F8IsNoLead", "\xF8\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    testing::RowName{});

// The input is UTF-16, so a character beyond U+FFFF takes two units of text and four bytes of
// expected.
struct EncodeRow {
  const char* name;
  std::u16string text;
  std::string expected;
};

class ToUtf8 : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(ToUtf8, EncodesOrReplaces) {
  const EncodeRow& row = GetParam();
  EXPECT_EQ(toUtf8(row.text), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ToUtf8,
    ::testing::Values(EncodeRow{"Ascii", u"1+2", "1+2"},
                      EncodeRow{"TwoAndThreeBytes", u"×１", "\xC3\x97\xEF\xBC\x91"},
                      EncodeRow{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                      EncodeRow{"LoneHighSurrogate", std::u16string(1, u'\xD800') + u"1",
                                "\xEF\xBF\xBD"
                                "1"},
                      EncodeRow{"LoneLowSurrogate", std::u16string(1, u'\xDC00'), "\xEF\xBF\xBD"},
                      EncodeRow{"HighSurrogateAtTheEnd", u"1" + std::u16string(1, u'\xDBFF'),
                                "1\xEF\xBF\xBD"}),
    testing::RowName{});

// These pairs also stand, the other way round, in the decoding table of the same name, so both
// directions are held to the same limits. U+07FF is the last character in two bytes, U+0800 the
// first in three and U+10000 the first in four. A limit changed in one table should be changed in
// the other.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ToUtf8,
    ::testing::Values(EncodeRow{"LastTwoByteCharacter", u"\u07FF", "\xDF\xBF"},
                      EncodeRow{"FirstThreeByteCharacter", u"\u0800", "\xE0\xA0\x80"},
                      EncodeRow{"LastBeforeTheSurrogates", u"\uD7FF", "\xED\x9F\xBF"},
                      EncodeRow{"FirstAfterTheSurrogates", u"\uE000", "\xEE\x80\x80"},
                      EncodeRow{"LastThreeByteCharacter", u"\uFFFF", "\xEF\xBF\xBF"},
                      EncodeRow{"FirstFourByteCharacter", u"\U00010000", "\xF0\x90\x80\x80"},
                      EncodeRow{"LastCodePoint", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"}),
    testing::RowName{});

}  // namespace
}  // namespace pekano
