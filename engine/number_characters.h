// The characters a number is written with, shared by the checks, the reduction and the
// conversions.
#pragma once

namespace pekano {

constexpr bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
// Digits and the decimal point: what a number's mantissa is made of.
constexpr bool isMantissaCharacter(char16_t c) {
  return isDigit(c) || c == u'.';
}
constexpr bool isExponentMark(char16_t c) {
  return c == u'E' || c == u'e';
}
constexpr bool isSign(char16_t c) {
  return c == u'+' || c == u'-';
}

}  // namespace pekano
