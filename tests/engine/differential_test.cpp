// The engine against the plain rescanning reference (tests/shared) on many generated lines:
// both must agree on every outcome of the answer command (kind, status, expression, answer line,
// failure kind and text), on the normalisation and checks, on the flat reduction alone, and on
// number text both ways, which the reference reads and writes with code of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/gap_text.h"
#include "engine/utf8.h"
#include "tests/shared/compare.h"
#include "tests/shared/line_shapes.h"

namespace pekano {
namespace {

// Seeded, so that every run checks the same lines and a failure can be replayed.
class LineGenerator {
 public:
  explicit LineGenerator(std::uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  template <class Container>
  const auto& pick(const Container& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(std::size(items))))];
  }

  Text digits(int count) {
    Text out;
    for (int i = 0; i < count; ++i) out += static_cast<char16_t>(u'0' + below(10));
    return out;
  }

  // Integers, zeros (for zero divisors), decimals, scientific forms in and beyond range, long
  // and very long digit runs, leading zeros, full-width digits.
  Text number() {
    switch (below(12)) {
      case 0:
        return u"0";
      case 1:
        return digits(1 + below(3)) + u"." + digits(below(4));
      case 2:
        return u"." + digits(1 + below(3));
      case 3: {
        static const std::array<Text, 7> kExponents{u"E", u"e", u"E+", u"E-", u"e-", u"E+", u"E-"};
        return digits(1 + below(2)) + pick(kExponents) + digits(1 + below(3));
      }
      case 4:
        return digits(16 + below(30));
      case 5:
        return chance(5) ? digits(300 + below(120)) : u"0" + digits(1 + below(3));
      case 6:
        return toFullWidth(digits(1 + below(4)));
      default:
        return digits(1 + below(3));
    }
  }

  Text op() {
    static const std::array<Text, 12> kOperators{u"+",  u"-",  u"*", u"/", u"+",  u"-",
                                                 u"＋", u"－", u"×", u"÷", u"＊", u"−"};
    return pick(kOperators);
  }

  // A well-formed expression more often than not, so that most lines pass the checks.
  Text expression(int depth) {
    Text out;
    const int terms = 1 + below(depth > 2 ? 2 : 5);
    for (int i = 0; i < terms; ++i) {
      if (i > 0) out += op();
      if (chance(12)) out += chance(50) ? u"-" : u"+";
      if (depth < 5 && chance(30)) {
        if (chance(30)) out += number();  // implied product
        out += chance(80) ? u"(" : u"（";
        out += expression(depth + 1);
        out += chance(80) ? u")" : u"）";
      } else {
        out += number();
      }
    }
    return out;
  }

  // Anything a paste may bring: every character class in both widths, junk, stray "E"s, "=",
  // and what Japanese documents write around and between numbers.
  Text soupItem() {
    static const std::array<Text, 61> kItems{
        u"+",  u"-",  u"*",  u"/",  u"(",  u")",  u".",  u"＋", u"－",  u"×",  u"÷",  u"（", u"）",
        u"．", u"・", u"−",  u"＊", u"／", u"=",  u"＝", u" ",  u"a",   u"x",  u"円", u"E",  u"e",
        u"E-", u"e+", u"Ｅ", u"#",  u"\t", u"あ", u"１", u"０", u"--",  u"**", u",",  u"，", u"▲",
        u"△",  u"X",  u"✕",  u"✖",  u"ー", u"―",  u"‐",  u"–",  u"—",   u"﹣", u"%",  u"％", u"万",
        u"千", u"百", u"億", u"兆", u"割", u"、", u"\n", u"　", u",000"};
    return chance(45) ? number() : pick(kItems);
  }

  Text soup() {
    Text out;
    const int items = 1 + below(14);
    for (int i = 0; i < items; ++i) out += soupItem();
    return out;
  }

  // Small damage to a well-formed line: a character dropped or doubled, something pasted in, an
  // earlier answer behind "=".
  Text mutate(Text line) {
    const int count = 1 + below(3);
    for (int i = 0; i < count && !line.empty(); ++i) {
      const auto at = static_cast<std::size_t>(below(static_cast<int>(line.size())));
      switch (below(4)) {
        case 0:
          line.erase(at, 1);
          break;
        case 1:
          line.insert(at, soupItem());
          break;
        case 2:
          line.insert(at, 1, line[at]);
          break;
        default:
          line += (chance(50) ? u"=" : u"＝") + number();
          break;
      }
    }
    return line;
  }

  Text line() {
    switch (below(4)) {
      case 0:
        return soup();
      case 1:
        return mutate(expression(0));
      default:
        return expression(0);
    }
  }

  // A flat text for the reduction alone, with characters the checks would never let through.
  // A digit run that often repeats a 9 or a 0, so that roundings carry and values land on the
  // edges between digit counts.
  Text nearRoundDigits(int count) {
    const char16_t repeated = chance(50) ? u'9' : u'0';
    Text out;
    for (int i = 0; i < count; ++i) {
      out += chance(70) ? repeated : static_cast<char16_t>(u'0' + below(10));
    }
    return out;
  }

  // Anything an operand may be: plain and scientific numbers of every length and magnitude,
  // with signs, spaces, lone points, exponents that stop being read at 500, and stray
  // characters.
  Text numberText() {
    Text out;
    if (chance(5)) out += u" ";
    if (chance(30)) out += chance(50) ? u"-" : u"+";
    const int wholeDigits = chance(10) ? 0 : below(chance(10) ? 400 : 25);
    out += chance(50) ? digits(wholeDigits) : nearRoundDigits(wholeDigits);
    if (chance(60)) out += u"." + (chance(50) ? digits(below(35)) : nearRoundDigits(below(35)));
    if (chance(40)) {
      out += chance(50) ? u"E" : u"e";
      if (chance(60)) out += chance(50) ? u"-" : u"+";
      static const std::array<int, 6> kExponentLengths{0, 1, 2, 3, 3, 4};
      out += digits(pick(kExponentLengths));
    }
    if (chance(5)) out += u" ";
    if (chance(3))
      out.insert(static_cast<std::size_t>(below(static_cast<int>(out.size()) + 1)), 1,
                 pick(Text(u".eE+- x")));
    return out;
  }

  // Any finite double: every bit pattern but the infinities and NaNs.
  double anyDouble() {
    for (;;) {
      const std::uint64_t bits = random_();
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      if (std::isfinite(value)) return value;
    }
  }

  // A double near a rounding edge of the 15 digits written: decimals of 16 to 18 digits ending in
  // 5 or beside it, most of them full of 9s, at every magnitude.
  double nearRoundingEdge() {
    const std::string mantissa = toUtf8(u"0." + nearRoundDigits(14 + below(3)) +
                                        Text(1, pick(Text(u"4556"))) + digits(below(3)));
    const std::string text = mantissa + "e" + std::to_string(below(631) - 322);
    return std::strtod(text.c_str(), nullptr);
  }

  Text flatText() {
    static const std::array<char16_t, 20> kCharacters{u'0', u'1', u'2', u'5', u'9', u'.', u'+',
                                                      u'-', u'*', u'/', u'+', u'-', u'*', u'E',
                                                      u'e', u'x', u' ', u'(', u')', u'0'};
    Text out;
    const int length = 1 + below(24);
    for (int i = 0; i < length; ++i) out += pick(kCharacters);
    return out;
  }

 private:
  static Text toFullWidth(const Text& ascii) {
    Text out;
    for (const char16_t c : ascii) out += static_cast<char16_t>(c - u'0' + u'０');
    return out;
  }

  std::mt19937_64 random_;
};

constexpr int kGeneratedLines = 8000;
constexpr int kFlatTexts = 40000;
constexpr int kNumberTexts = 40000;
constexpr int kReportedMismatches = 10;

// Keeps the first few mismatches, so that a broken engine gives a readable report.
void record(const std::string& mismatch, std::vector<std::string>& mismatches) {
  if (!mismatch.empty() && mismatches.size() < kReportedMismatches) mismatches.push_back(mismatch);
}

void compareAnswers(const Text& line, std::vector<std::string>& mismatches) {
  record(reference::answerMismatch(line), mismatches);
}

std::string joined(const std::vector<std::string>& mismatches) {
  std::string out;
  for (const std::string& mismatch : mismatches) out += mismatch + "\n";
  return out;
}

TEST(Differential, AnswerCommandAgreesOnGeneratedLines) {
  LineGenerator generator(20261215);
  std::vector<std::string> mismatches;
  for (int i = 0; i < kGeneratedLines; ++i) compareAnswers(generator.line(), mismatches);
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

TEST(Differential, AnswerCommandAgreesOnLongLinesOfEveryShape) {
  std::vector<std::string> mismatches;
  for (const shapes::TypicalLine& typical : shapes::typicalLines()) {
    compareAnswers(typical.line, mismatches);
  }
  for (const shapes::Shape& shape : shapes::sizedShapes()) {
    for (const int length : {1000, 4000}) compareAnswers(shape.make(length), mismatches);
  }
  // Long lines that fail or stop: an overflow deep in a product, a zero divisor at the end, a
  // group without its ")", a number after ")".
  LineGenerator generator(7);
  Text product = u"1";
  for (int i = 0; i < 400; ++i) product += u"*" + generator.digits(3);
  compareAnswers(product, mismatches);
  compareAnswers(shapes::sizedShapes()[0].make(3000) + u"/0", mismatches);
  compareAnswers(u"3)+(" + shapes::sizedShapes()[2].make(3000), mismatches);
  compareAnswers(shapes::sizedShapes()[4].make(3000) + u"5", mismatches);
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

TEST(Differential, NormalisationAgreesOnGeneratedLines) {
  LineGenerator generator(1);
  std::vector<std::string> mismatches;
  for (int i = 0; i < kGeneratedLines; ++i) {
    record(reference::normalisationMismatch(generator.line()), mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

// Every short line of the pieces where the reading of Japanese document text turns: numbers
// either side of a comma, a space, a cross, a dash, a triangle, a suffix or a word, next to each
// operator and bracket. Random lines meet these places too rarely to pin the rules down.
TEST(Differential, NormalisationAgreesOnEveryShortDocumentLine) {
  static const std::array<Text, 15> kPieces{u"5", u"000", u"1.5", u"(",  u")", u"+",  u"-", u"*",
                                            u" ", u",",   u"x",   u"ー", u"▲", u"万", u"円"};
  std::vector<std::string> mismatches;
  std::array<std::size_t, 4> pick{};
  for (std::size_t n = 0; n < kPieces.size() * kPieces.size() * kPieces.size() * kPieces.size();
       ++n) {
    std::size_t rest = n;
    Text line;
    for (std::size_t& piece : pick) {
      piece = rest % kPieces.size();
      rest /= kPieces.size();
      line += kPieces[piece];
    }
    record(reference::normalisationMismatch(line), mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

// The reduction on its own also meets texts the checks never let through: junk, brackets, stray
// "E"s, operators at either end. Both must still take the same steps.
TEST(Differential, FlatReductionAgreesOnAnyText) {
  LineGenerator generator(42);
  std::vector<std::string> mismatches;
  for (int i = 0; i < kFlatTexts; ++i) {
    record(reference::flatReductionMismatch(generator.flatText()), mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

// The gap text clamps like the plain text operations, wherever its gap happens to be.
TEST(Differential, GapTextEditsLikePlainText) {
  LineGenerator generator(3);
  Text plain = u"0123456789";
  GapText gapped(plain);
  for (int step = 0; step < 20000; ++step) {
    const int length = lengthOf(plain);
    const int index = generator.below(length + 6) - 2;
    const int count = generator.below(length + 6) - 2;
    switch (generator.below(4)) {
      case 0:
        eraseAt(plain, index, count);
        gapped.erase(index, count);
        break;
      case 1: {
        const Text inserted = generator.digits(generator.below(4));
        insertAt(plain, index, inserted);
        gapped.insert(index, inserted);
        break;
      }
      case 2:
        ASSERT_EQ(toUtf8(Text(gapped.view(index, count))),
                  toUtf8(substringAt(plain, index, count)));
        break;
      default:
        ASSERT_EQ(toUtf8(gapped.copy(index, count)), toUtf8(substringAt(plain, index, count)));
        break;
    }
    ASSERT_EQ(gapped.length(), lengthOf(plain));
    ASSERT_EQ(gapped.at(index), index >= 1 && index <= lengthOf(plain)
                                    ? plain[static_cast<std::size_t>(index - 1)]
                                    : u'\0');
    // Keep the text short, so that positions hit both ends and the gap often.
    if (plain.size() > 60) {
      eraseAt(plain, 1, 30);
      gapped.erase(1, 30);
    }
  }
  EXPECT_EQ(toUtf8(gapped.release()), toUtf8(plain));
}

// Plain decimals of every length around the 19 significant digits and 27 decimal places the
// extended type holds exactly, as operands of all four operations.
TEST(Differential, FlatReductionReadsOperandsOfEveryLengthAlike) {
  LineGenerator generator(19);
  static const std::array<Text, 4> kOperators{u"+", u"-", u"*", u"/"};
  const auto decimal = [&generator] {
    Text out = generator.chance(20) ? u"-" : u"";
    out += generator.chance(30) ? u"0" : generator.digits(generator.below(22));
    if (generator.chance(70)) out += u"." + generator.digits(generator.below(32));
    return out;
  };
  std::vector<std::string> mismatches;
  for (int i = 0; i < kFlatTexts; ++i) {
    record(reference::flatReductionMismatch(decimal() + generator.pick(kOperators) + decimal()),
           mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

// Operand texts of every form, read by the engine (its short road for plain decimals and its
// general reading) and by the reference's own reading: the same double to the last bit, or the
// same failure.
TEST(Differential, OperandsReadToTheSameDouble) {
  LineGenerator generator(27);
  std::vector<std::string> mismatches;
  for (int i = 0; i < kNumberTexts; ++i) {
    record(reference::operandReadingMismatch(generator.numberText()), mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

// Doubles of every magnitude, and doubles whose 16th digit decides a rounding that carries,
// written by the engine and by the reference's own writing.
TEST(Differential, DoublesAreWrittenAlike) {
  LineGenerator generator(15);
  std::vector<std::string> mismatches;
  for (int i = 0; i < kNumberTexts; ++i) {
    record(reference::numberWritingMismatch(generator.anyDouble()), mismatches);
    const double edge = generator.nearRoundingEdge();
    record(reference::numberWritingMismatch(edge), mismatches);
    record(reference::numberWritingMismatch(-edge), mismatches);
  }
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
}

}  // namespace
}  // namespace pekano
