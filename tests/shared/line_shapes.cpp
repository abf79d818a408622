#include "tests/shared/line_shapes.h"

#include <array>
#include <functional>

namespace pekano::shapes {
namespace {

// sign + text, appended in place: GCC 12 warns falsely (-Wrestrict) on the inlined
// prefix-insert of a short literal before a temporary string.
Text prefixed(std::u16string_view sign, const Text& text) {
  Text out(sign);
  out += text;
  return out;
}

Text ascii(const std::string& s) {
  return Text(s.begin(), s.end());
}

Text number(int n) {
  return ascii(std::to_string(n));
}

// The same number in full-width digits, as Japanese text writes it.
Text fullWidthNumber(int n) {
  Text out;
  for (const char c : std::to_string(n)) out += static_cast<char16_t>(u'０' + (c - '0'));
  return out;
}

bool isDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

// Appends unit(1), unit(2), ... after `first` as long as the line stays within `length`.
Text repeatUnits(int length, Text first, const std::function<Text(int)>& unit) {
  Text line = std::move(first);
  for (int i = 1;; ++i) {
    const Text next = unit(i);
    if (static_cast<int>(line.size() + next.size()) > length) return line;
    line += next;
  }
}

// Brings the line to exactly `length` units with leading zeros on its first number, which
// changes no value and no token order.
Text padToLength(Text line, int length) {
  std::size_t first = 0;
  while (first < line.size() && !isDigit(line[first])) ++first;
  const char16_t zero = line[first] >= u'０' ? u'０' : u'0';
  const int missing = length - static_cast<int>(line.size());
  if (missing > 0) line.insert(first, static_cast<std::size_t>(missing), zero);
  return line;
}

Text flatSum(int length) {
  return padToLength(repeatUnits(length, u"1", [](int i) { return prefixed(u"+", number(i + 1)); }),
                     length);
}

// "*d/d" pairs keep the value near its start, so every operation of the chain is carried out.
Text productPairs(int i) {
  const Text d = number(2 + i % 8);
  return u"*" + d + u"/" + d;
}

Text productChain(int length) {
  return padToLength(repeatUnits(length, u"7", productPairs), length);
}

Text mixedChain(int length) {
  static const std::array<Text, 4> kOperators{u"+", u"*", u"-", u"/"};
  return padToLength(
      repeatUnits(
          length, u"1",
          [](int i) { return kOperators[static_cast<std::size_t>(i % 4)] + number(1 + i % 9); }),
      length);
}

Text sumThenProduct(int length) {
  const Text sum =
      repeatUnits(length / 2, u"1", [](int i) { return prefixed(u"+", number(i + 1)); });
  return padToLength(repeatUnits(length, sum, productPairs), length);
}

Text bracketGroups(int length) {
  return padToLength(repeatUnits(length, u"(1+2)",
                                 [](int i) {
                                   const Text op = i % 2 == 1 ? u"*" : u"+";
                                   const Text inner = i % 2 == 1 ? u"-" : u"+";
                                   return op + u"(" + number(1 + i % 9) + inner +
                                          number(1 + (i + 3) % 9) + u")";
                                 }),
                     length);
}

Text deepNesting(int length) {
  const int depth = (length - 1) / 4;
  Text line(static_cast<std::size_t>(depth), u'(');
  line += u"1";
  for (int i = 0; i < depth; ++i) line += u"+1)";
  return padToLength(line, length);
}

Text fullWidthPaste(int length) {
  const auto group = [](int i) {
    return fullWidthNumber(10 + i % 90) + u"×（" + fullWidthNumber(1 + i % 9) + u"－" +
           fullWidthNumber(1 + (i + 4) % 9) + u"）";
  };
  return padToLength(
      repeatUnits(length, group(0), [&](int i) { return prefixed(u"＋", group(i)); }), length);
}

// Words, units and spaces around the numbers, as a paste from a document brings them. No "e" or
// "E": those could join a number as its exponent.
Text junkPaste(int length) {
  static const std::array<Text, 4> kOperators{u" + ", u" * ", u" - ", u" / "};
  static const std::array<Text, 5> kJunk{u"ab ", u"xyz", u"円 ", u"# ", u"kg"};
  return padToLength(repeatUnits(length, u"ab 12",
                                 [](int i) {
                                   const auto at = static_cast<std::size_t>(i);
                                   return kOperators[at % 4] + kJunk[at % 5] +
                                          number(1 + i * 7 % 97);
                                 }),
                     length);
}

// What accounts and spreadsheets write: triangles for negative amounts, grouping commas, x and
// crosses for times, the long-vowel mark and dashes for minus, spaced or not, after a yen sign.
Text documentPaste(int length) {
  static const std::array<Text, 4> kOperators{u" x ", u" ー ", u"✕", u"—"};
  return padToLength(repeatUnits(length, u"￥▲1,200",
                                 [](int i) {
                                   const auto at = static_cast<std::size_t>(i);
                                   // A triangle only after a times: after a minus it would make
                                   // two signs in a row.
                                   const bool triangle = at % 2 == 0 && at % 3 == 0;
                                   return kOperators[at % 4] + (triangle ? u"△" : u"") +
                                          number(1 + i * 7 % 97) + u",000";
                                 }),
                     length);
}

}  // namespace

const std::vector<TypicalLine>& typicalLines() {
  static const std::vector<TypicalLine> lines{
      {"one_plus_two", u"1+2"},
      {"full_width_group", u"２(３＋４)"},
      {"mixed_60", u"12.5*(3+4)-7/(2-0.5)+(1+2)*(3+4)/5-6*(7-8)+9.25/(1+1)-3*2.25"},
  };
  return lines;
}

const std::vector<Shape>& sizedShapes() {
  static const std::vector<Shape> shapes{
      {"flat_sum", flatSum},
      {"product_chain", productChain},
      {"mixed_chain", mixedChain},
      {"sum_then_product", sumThenProduct},
      {"bracket_groups", bracketGroups},
      {"deep_nesting", deepNesting},
      {"full_width_paste", fullWidthPaste},
      {"junk_paste", junkPaste},
      {"document_paste", documentPaste},
  };
  return shapes;
}

}  // namespace pekano::shapes
