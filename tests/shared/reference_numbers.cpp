#include "tests/shared/reference_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace pekano::literal {
namespace {

// --- Exact decimals ---------------------------------------------------------------------------

// A non-negative decimal held exactly: the integer `digits` times 10^scale. digits has no leading
// and no trailing zeros; zero is the empty digits.
struct Decimal {
  std::string digits;
  int scale = 0;
};

Decimal normalised(std::string digits, int scale) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  digits.erase(0, first);
  const std::size_t last = digits.find_last_not_of('0');
  scale += static_cast<int>(digits.size() - 1 - last);
  digits.erase(last + 1);
  return {digits, scale};
}

// The decimal exponent one above the leading digit: 10^(order - 1) <= value < 10^order.
int orderOf(const Decimal& d) {
  return static_cast<int>(d.digits.size()) + d.scale;
}

// -1, 0 or 1 as a is below, equal to or above b.
int compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) {
    return a.digits.empty() == b.digits.empty() ? 0 : (a.digits.empty() ? -1 : 1);
  }
  if (orderOf(a) != orderOf(b)) return orderOf(a) < orderOf(b) ? -1 : 1;
  // Same leading position: the digit strings compare as fractions.
  const std::size_t length = std::max(a.digits.size(), b.digits.size());
  std::string x = a.digits;
  std::string y = b.digits;
  x.resize(length, '0');
  y.resize(length, '0');
  return x < y ? -1 : (x > y ? 1 : 0);
}

Decimal sum(const Decimal& a, const Decimal& b) {
  if (a.digits.empty()) return b;
  if (b.digits.empty()) return a;
  const int scale = std::min(a.scale, b.scale);
  std::string x = a.digits + std::string(static_cast<std::size_t>(a.scale - scale), '0');
  std::string y = b.digits + std::string(static_cast<std::size_t>(b.scale - scale), '0');
  if (x.size() < y.size()) std::swap(x, y);
  y.insert(0, x.size() - y.size(), '0');
  std::string out(x.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    const int digit = (x[i] - '0') + (y[i] - '0') + carry;
    out[i + 1] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  out[0] = static_cast<char>('0' + carry);
  return normalised(out, scale);
}

// The exact value of a finite, non-negative long double. The C library prints a binary value
// exactly when asked for as many decimals as it has fraction bits.
Decimal exactly(long double value) {
  if (value == 0) return {};
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);  // value = f * 2^binaryExponent, 0.5 <= f < 1
  const int decimals = std::max(0, LDBL_MANT_DIG - binaryExponent);
  const int integerDigits = binaryExponent > 0 ? binaryExponent * 30103 / 100000 + 2 : 1;
  std::string printed(static_cast<std::size_t>(integerDigits + decimals + 8), '\0');
  const int length = std::snprintf(printed.data(), printed.size(), "%.*Lf", decimals, value);
  printed.resize(static_cast<std::size_t>(length));
  const std::size_t point = printed.find('.');
  if (point == std::string::npos) return normalised(printed, 0);
  const std::string fraction = printed.substr(point + 1);
  return normalised(printed.substr(0, point) + fraction, -static_cast<int>(fraction.size()));
}

// --- Reading ----------------------------------------------------------------------------------

// A number's text taken apart: its sign, all its mantissa digits and the power of ten they are
// scaled by.
struct NumberParts {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

bool isDigitAt(const Text& text, std::size_t i) {
  return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

bool is(const Text& text, std::size_t i, char16_t c) {
  return i < text.size() && text[i] == c;
}

NumberParts numberParts(const Text& text) {
  NumberParts parts;
  std::size_t i = 0;
  while (is(text, i, u' ')) ++i;
  if (is(text, i, u'+') || is(text, i, u'-')) parts.negative = text[i++] == u'-';
  const std::size_t mantissaStart = i;
  while (isDigitAt(text, i)) parts.digits += static_cast<char>(text[i++]);
  if (is(text, i, u'.')) {
    ++i;
    while (isDigitAt(text, i)) {
      parts.digits += static_cast<char>(text[i++]);
      --parts.scale;
    }
  }
  if (i == mantissaStart) throwConversionFailure(text);  // neither a digit nor a point
  if (is(text, i, u'E') || is(text, i, u'e')) {
    ++i;
    bool negativeExponent = false;
    if (is(text, i, u'+') || is(text, i, u'-')) negativeExponent = text[i++] == u'-';
    int exponent = 0;
    // Once the exponent has reached 500 no further digit is read.
    while (isDigitAt(text, i) && exponent < 500) exponent = exponent * 10 + (text[i++] - u'0');
    parts.scale += negativeExponent ? -exponent : exponent;
  }
  while (is(text, i, u' ')) ++i;
  if (i != text.size()) throwConversionFailure(text);
  return parts;
}

std::uint64_t significandOf(long double value) {
  int exponent = 0;
  return static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &exponent), LDBL_MANT_DIG));
}

// The quad type of the compiler: 113 significant bits, the extended type's exponent range.
using Quad = __float128;

// The nearest extended value by a quicker road, for decimals of at most 33 digits and at most 48
// places either way of the point: the quad type holds those digits and that power of ten exactly,
// so one quad division or product rounds the exact value once, to 113 bits. Rounding that to the
// 64 bits of the extended type gives the nearest extended value unless the quad value lies exactly
// halfway between two of them, where the exact value may lie on either side: nothing then.
std::optional<long double> nearestExtendedThroughQuad(const Decimal& wanted) {
  constexpr int kQuadDigits = 33;
  constexpr int kExactQuadPowers = 48;
  if (wanted.digits.size() > kQuadDigits || std::abs(wanted.scale) > kExactQuadPowers) {
    return std::nullopt;
  }
  Quad digits = 0;
  for (const char digit : wanted.digits) digits = digits * 10 + (digit - '0');
  Quad power = 1;
  for (int i = 0; i < std::abs(wanted.scale); ++i) power *= 10;
  const Quad value = wanted.scale < 0 ? digits / power : digits * power;
  const auto nearest = static_cast<long double>(value);
  if (static_cast<Quad>(nearest) == value) return nearest;
  const long double beside =
      std::nextafter(nearest, static_cast<Quad>(nearest) < value ? HUGE_VALL : 0.0L);
  const Quad halfway = (static_cast<Quad>(nearest) + static_cast<Quad>(beside)) / 2;
  if (value == halfway) return std::nullopt;
  return nearest;
}

// The extended value nearest to the positive decimal, ties to the even significand. The decimal
// lies well within the extended range.
long double nearestExtended(const Decimal& wanted) {
  if (const std::optional<long double> quick = nearestExtendedThroughQuad(wanted)) return *quick;
  // A first guess from the leading digits, a few units in the last place off at most; the exact
  // comparisons below then step to the nearest value.
  const std::size_t leading = std::min<std::size_t>(wanted.digits.size(), 19);
  const int scaleOfLeading = wanted.scale + static_cast<int>(wanted.digits.size() - leading);
  long double guess = static_cast<long double>(std::stoull(wanted.digits.substr(0, leading))) *
                      std::pow(10.0L, static_cast<long double>(scaleOfLeading));
  for (int step = 0; step < 1000; ++step) {
    const long double below = std::nextafter(guess, 0.0L);
    const long double above = std::nextafter(guess, HUGE_VALL);
    const bool odd = (significandOf(guess) & 1U) != 0;
    const int toUpperMidpoint = compare(wanted, sum(exactly(guess), exactly((above - guess) / 2)));
    if (toUpperMidpoint > 0 || (toUpperMidpoint == 0 && odd)) {
      guess = above;
      continue;
    }
    const int toLowerMidpoint = compare(wanted, sum(exactly(below), exactly((guess - below) / 2)));
    if (toLowerMidpoint < 0 || (toLowerMidpoint == 0 && odd)) {
      guess = below;
      continue;
    }
    return guess;
  }
  std::fprintf(stderr, "reference: no nearest extended value found\n");
  std::abort();
}

// Below 1E-331 a value is nearer zero than the smallest double, whichever extended value it is
// read as, and is stored as zero.
constexpr int kBelowDoubleOrder = -330;
// From 1E310 on a value is beyond the double range.
constexpr int kAboveDoubleOrder = 310;

// Halfway between the largest extended value and the next power of two: from here on a value
// rounds beyond the extended range (at the halfway point itself too, as the largest value's
// significand is odd).
const Decimal& beyondExtendedRange() {
  static const Decimal halfway = [] {
    const long double largest = LDBL_MAX;
    const long double step = largest - std::nextafter(largest, 0.0L);
    return sum(exactly(largest), exactly(step / 2));
  }();
  return halfway;
}

[[noreturn]] void overflow() {
  throwArithmeticFailure(FailureKind::Overflow);
}

double stored(long double value) {
  const auto asDouble = static_cast<double>(value);
  if (std::isinf(asDouble)) overflow();
  return asDouble;
}

// --- Writing ----------------------------------------------------------------------------------

// "1" added to a string of decimal digits, which may grow by one digit.
std::string plusOne(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return '1' + digits;
}

Text ascii(const std::string& s) {
  return Text(s.begin(), s.end());
}

}  // namespace

double readOperand(const Text& text) {
  const NumberParts parts = numberParts(text);
  const Decimal magnitude = normalised(parts.digits, parts.scale);
  long double value = 0;
  if (!magnitude.digits.empty() && orderOf(magnitude) >= kBelowDoubleOrder) {
    if (orderOf(magnitude) > kAboveDoubleOrder) {
      if (compare(magnitude, beyondExtendedRange()) >= 0) throwConversionFailure(text);
      overflow();
    }
    value = nearestExtended(magnitude);
  }
  return stored(parts.negative ? -value : value);
}

double calculate(double left, char16_t op, double right) {
  const long double a = left;
  const long double b = right;
  if (op == u'*') return stored(a * b);
  if (op == u'+') return stored(a + b);
  if (op == u'-') return stored(a - b);
  if (b == 0) {
    throwArithmeticFailure(a == 0 ? FailureKind::InvalidOperation : FailureKind::DivisionByZero);
  }
  return stored(a / b);
}

Text formatNumber(double value) {
  if (value == 0) return u"0";
  // 18 significant digits, correctly rounded: "d.ddddddddddddddddde-xx".
  char printed[40];
  std::snprintf(printed, sizeof printed, "%.17e", std::fabs(value));
  const std::string all = printed[0] + std::string(printed + 2, 17);
  int exponent = std::atoi(printed + 20);  // value = d.ddd... * 10^exponent

  std::string digits = all.substr(0, 15);
  if (all[15] >= '5') digits = plusOne(digits);
  if (digits.size() > 15) {  // 999...9 became 1000...0
    digits.pop_back();
    ++exponent;
  }
  digits.erase(digits.find_last_not_of('0') + 1);

  const int count = static_cast<int>(digits.size());
  const int pointAfter = exponent + 1;  // digits before the point in the plain form
  std::string out = value < 0 ? "-" : "";
  if (pointAfter > 15 || pointAfter < -3) {
    out += digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (pointAfter <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
  } else if (count <= pointAfter) {
    out += digits + std::string(static_cast<std::size_t>(pointAfter - count), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
           digits.substr(static_cast<std::size_t>(pointAfter));
  }
  return ascii(out);
}

}  // namespace pekano::literal
