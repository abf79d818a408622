#include "engine/numbers.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/number_characters.h"

namespace pekano {
namespace {

// The C locale, so that "." is the decimal separator whatever the user's locale says; Qt sets
// the process locale from the environment at start-up.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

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
// once, to the nearest: the correctly rounded value, which is what readNumber gives. Results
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

}  // namespace

long double readNumber(const Text& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto peek = [&]() -> char16_t { return i < n ? text[i] : u'\0'; };
  std::string ascii;  // the accepted number, in the form strtold reads
  ascii.reserve(n + 8);

  while (peek() == u' ') ++i;
  if (isSign(peek())) ascii += static_cast<char>(text[i++]);
  bool anyMantissaDigit = false;
  bool consumed = false;
  while (isDigit(peek())) {
    ascii += static_cast<char>(text[i++]);
    anyMantissaDigit = consumed = true;
  }
  if (peek() == u'.') {
    ++i;
    ascii += '.';
    consumed = true;
    while (isDigit(peek())) {
      ascii += static_cast<char>(text[i++]);
      anyMantissaDigit = true;
    }
  }
  if (!consumed) throwConversionFailure(text);

  if (isExponentMark(peek())) {
    ++i;
    bool negativeExponent = false;
    if (isSign(peek())) negativeExponent = text[i++] == u'-';
    // The exponent is read only until it reaches 500; any further digit is left unread and so
    // makes the text invalid below.
    int exponent = 0;
    bool anyExponentDigit = false;
    while (isDigit(peek()) && exponent < 500) {
      exponent = exponent * 10 + (text[i++] - u'0');
      anyExponentDigit = true;
    }
    if (anyExponentDigit) {
      ascii += negativeExponent ? "e-" : "e";
      ascii += std::to_string(exponent);
    }
  }
  while (peek() == u' ') ++i;
  if (i != n) throwConversionFailure(text);

  if (!anyMantissaDigit) return ascii[0] == '-' ? -0.0L : 0.0L;  // a lone "." reads as zero
  errno = 0;
  const long double value = strtold_l(ascii.c_str(), nullptr, cLocale());
  if (errno == ERANGE && std::isinf(value)) throwConversionFailure(text);
  return value;
}

double storeAsDouble(long double value) {
  // Halfway between DBL_MAX and the next power of two: from here on rounding to double gives
  // infinity (the tie goes to the even mantissa, which is the overflow).
  const long double kOverflowThreshold =
      static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, DBL_MAX_EXP - DBL_MANT_DIG - 1);
  if (std::isnan(value)) throwArithmeticFailure(FailureKind::InvalidOperation);
  if (std::fabs(value) >= kOverflowThreshold) throwArithmeticFailure(FailureKind::Overflow);
  return static_cast<double>(value);
}

double readOperand(std::u16string_view operand) {
  const std::optional<long double> plain = plainDecimalValue(operand);
  return storeAsDouble(plain ? *plain : readNumber(Text(operand)));
}

double calculate(double left, char16_t op, double right) {
  const long double a = left;
  const long double b = right;
  switch (op) {
    case u'*':
      return storeAsDouble(a * b);
    case u'/':
      if (right == 0.0) {
        throwArithmeticFailure(left == 0.0 ? FailureKind::InvalidOperation
                                           : FailureKind::DivisionByZero);
      }
      return storeAsDouble(a / b);
    case u'+':
      return storeAsDouble(a + b);
    default:
      return storeAsDouble(a - b);
  }
}

namespace {

// The significant digits of a non-zero finite magnitude, rounded to at most 15 and without
// trailing zeros, and the exponent E with magnitude = 0.d1d2d3... × 10^E.
struct DecimalDigits {
  char digits[15];
  int count;
  int exponent;
};

DecimalDigits roundedDigits(double magnitude) {
  // 18 significant digits, correctly rounded: "d.ddddddddddddddddde±x".
  char buffer[48];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  char all[18];
  const char* p = buffer;
  for (int k = 0; p != written.ptr && *p != 'e'; ++p) {
    if (*p != '.') all[k++] = *p;
  }
  // to_chars writes no terminating null, so the exponent is read only up to its end.
  const char* exponentText = p + 1;
  if (exponentText != written.ptr && *exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);

  DecimalDigits result{};
  std::copy(all, all + 15, result.digits);
  result.exponent = exponent + 1;
  // Half up to 15 significant digits, judged on the 16th of the 18.
  if (all[15] >= '5') {
    int k = 14;
    while (k >= 0 && result.digits[k] == '9') result.digits[k--] = '0';
    if (k >= 0) {
      ++result.digits[k];
    } else {
      result.digits[0] = '1';  // 999...9 carried over into a new leading digit
      ++result.exponent;
    }
  }
  result.count = 15;
  while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
  return result;
}

}  // namespace

Text formatNumber(double value) {
  if (value == 0.0) return u"0";
  // Never produced by the operations, which fail first; named rather than left undefined.
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";

  const DecimalDigits d = roundedDigits(std::fabs(value));
  const auto digitsFrom = [&d](int from, int to) { return Text(d.digits + from, d.digits + to); };
  Text out = value < 0 ? u"-" : u"";
  if (d.exponent > 15 || d.exponent < -3) {
    out += static_cast<char16_t>(d.digits[0]);
    if (d.count > 1) out += u'.' + digitsFrom(1, d.count);
    out += u'E';
    const std::string exponent = std::to_string(d.exponent - 1);
    out.append(exponent.begin(), exponent.end());
  } else if (d.exponent <= 0) {
    out += u"0.";
    out.append(static_cast<std::size_t>(-d.exponent), u'0');
    out += digitsFrom(0, d.count);
  } else if (d.count <= d.exponent) {
    out += digitsFrom(0, d.count);
    out.append(static_cast<std::size_t>(d.exponent - d.count), u'0');
  } else {
    out += digitsFrom(0, d.exponent);
    out += u'.';
    out += digitsFrom(d.exponent, d.count);
  }
  return out;
}

}  // namespace pekano
