#include "engine/flat_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/character_class.h"
#include "engine/gap_text.h"
#include "engine/number_characters.h"

namespace pekano {
namespace {

template <class Textual>
void joinSignsIn(Textual& s, int valueStart) {
  if (Copy(s, valueStart - 1, 2) == u"+-") Delete(s, valueStart - 1, 1);
  if (Copy(s, valueStart - 1, 2) == u"--") {
    Delete(s, valueStart - 1, 2);
    Insert(u"+", s, valueStart - 1);
  }
}

struct OperatorCounts {
  int ki1 = 0;  // "*" and "/"
  int ki2 = 0;  // "+" and "-" that are operators, not signs
};

// 10^0 .. 10^27: 5^27 still fits the 64-bit mantissa of the extended type, so every one of these
// powers is exact.
constexpr int kMaxExactDecimals = 27;
constexpr auto kExactPowersOfTen = [] {
  std::array<long double, kMaxExactDecimals + 1> powers{};
  long double power = 1.0L;
  for (long double& entry : powers) {
    entry = power;
    power *= 10.0L;
  }
  return powers;
}();

// The value of a plain decimal ("12", "-0.75", ".5", "0.333333333333333") of at most 19
// significant digits and 27 decimal places, or nothing for any other text. The digits form an
// integer that the extended type holds exactly, and dividing it by an exact power of ten rounds
// once, to the nearest: the correctly rounded value, which is what StrToFloat gives. Results
// spliced into the text are all of this form, so the general conversion is left for long digit
// runs, exponents and malformed operands.
std::optional<long double> plainDecimalValue(std::u16string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && isSign(s[i])) negative = s[i++] == u'-';
  std::uint64_t digits = 0;
  int significantDigits = 0;
  int decimals = 0;
  bool anyDigit = false;
  bool afterPoint = false;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!isDigit(c)) return std::nullopt;
    anyDigit = true;
    if (afterPoint) ++decimals;
    if (digits == 0 && c == u'0') continue;  // leading zeros add no significant digit
    if (++significantDigits > 19) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - u'0');
  }
  if (!anyDigit || decimals > kMaxExactDecimals) return std::nullopt;
  const long double value =
      static_cast<long double>(digits) / kExactPowersOfTen[static_cast<std::size_t>(decimals)];
  return negative ? -value : value;
}

// An operand as StrToFloat reads it, stored as a double.
double readOperand(std::u16string_view operand) {
  const std::optional<long double> plain = plainDecimalValue(operand);
  return storeAsDouble(plain ? *plain : StrToFloat(Text(operand)));
}

enum class Pass { Multiplicative, Additive };

// One flat reduction in progress. The bounds s1 (before the left operand), s3 (the operator) and
// s2 (after the right operand) live as long as the reduction: when a pass finds no operator, or a
// scan has nothing to look at, the value of the previous operation stays and is used as it is.
class FlatReduction {
 public:
  explicit FlatReduction(Text substr) : text_(std::move(substr)) {}

  void multiplicativePass(int times) {
    // The first operator is searched for from here on. Everything in front of the left bound is
    // untouched by a splice and held no "*" or "/" (the operator was the first one), so the next
    // search starts at the left bound instead of position 1.
    int searchFrom = 1;
    for (int pass = 0; pass < times; ++pass) {
      findOperator(searchFrom, CharClass::MultiplyDivide);
      findLeftBound();
      findRightBound(Pass::Multiplicative);
      const int resultStart = reduceOneOperation(Pass::Multiplicative);
      // A negative product after "+" or "-" would leave two signs in a row, which the additive
      // pass reads as an empty operand.
      if (text_.at(resultStart) == u'-') joinSignsIn(text_, resultStart);
      searchFrom = std::max(1, s1_);
    }
  }

  void additivePass(int times) {
    // A sign at position 1 is never the operator. A splice rewrites the text from s1 + 1 on, and
    // the class of a character depends on up to two neighbours on each side (a number's
    // exponent), so classes stay as they were up to s1 - 2, where no operator stood.
    int searchFrom = 2;
    for (int pass = 0; pass < times; ++pass) {
      findOperator(searchFrom, CharClass::AddSubtract);
      findLeftBound();
      findRightBound(Pass::Additive);
      reduceOneOperation(Pass::Additive);
      searchFrom = std::max(2, s1_ - 1);
    }
  }

  // Position 1 never holds an operator, and a "+" or "-" right after "*" or "/" is a sign.
  OperatorCounts countOperators() const {
    OperatorCounts counts;
    bool sw = false;
    const int length = text_.length();
    for (int p = 2; p <= length; ++p) {
      const CharClass cls = classOf(text_, p);
      if (cls == CharClass::MultiplyDivide) {
        ++counts.ki1;
        sw = true;
      } else if (cls == CharClass::AddSubtract && !sw) {
        ++counts.ki2;
      } else {
        sw = false;
      }
    }
    return counts;
  }

  Text release() { return text_.release(); }

 private:
  void findOperator(int from, CharClass wanted) {
    const int length = text_.length();
    for (int p = from; p <= length; ++p) {
      if (classOf(text_, p) == wanted) {
        s3_ = p;
        return;
      }
    }
  }

  // The left operand runs back over number characters from the operator, and always takes
  // position 1 along once it gets there (a leading sign belongs to the operand).
  void findLeftBound() {
    for (int p = s3_ - 1; p >= 1; --p) {
      if (classOf(text_, p) != CharClass::Number && p > 1) {
        s1_ = p;
        return;
      }
      if (p == 1) s1_ = 0;
    }
  }

  // In the multiplicative pass the character right after the operator always belongs to the
  // right operand, so "3*-2" reads "-2"; in the additive pass it does not.
  void findRightBound(Pass pass) {
    const int length = text_.length();
    const int firstBound = pass == Pass::Multiplicative ? s3_ + 2 : s3_ + 1;
    for (int p = s3_ + 1; p <= length; ++p) {
      if (classOf(text_, p) != CharClass::Number && p >= firstBound) {
        s2_ = p;
        return;
      }
      if (p == length) s2_ = length + 1;
    }
  }

  // Cuts the two operands out around the operator, computes, splices the result in. Returns
  // where the result starts.
  int reduceOneOperation(Pass pass) {
    const double suu1 = readOperand(text_.view(s1_ + 1, s3_ - s1_ - 1));
    const double suu2 = readOperand(text_.view(s3_ + 1, s2_ - s3_ - 1));
    const char16_t written = text_.at(s3_);
    const char16_t op = pass == Pass::Multiplicative ? (written == u'*' ? u'*' : u'/')
                                                     : (written == u'+' ? u'+' : u'-');
    const double suu3 = calculate(suu1, op, suu2);
    text_.erase(s1_ + 1, s2_ - s1_ - 1);
    text_.insert(FloatToStr(suu3), s1_ + 1);
    return s1_ + 1;
  }

  GapText text_;
  int s1_ = 0;
  int s2_ = 0;
  int s3_ = 0;
};

}  // namespace

void joinSigns(Text& s, int valueStart) {
  joinSignsIn(s, valueStart);
}
void joinSigns(GapText& s, int valueStart) {
  joinSignsIn(s, valueStart);
}

Text reduceFlatExpression(Text flat) {
  FlatReduction reduction(std::move(flat));
  const OperatorCounts counts = reduction.countOperators();
  reduction.multiplicativePass(counts.ki1);
  reduction.additivePass(counts.ki2);
  return reduction.release();
}

}  // namespace pekano
