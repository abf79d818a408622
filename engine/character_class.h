// What each character is to an expression: part of a number, an operator, a bracket, or junk.
#pragma once

#include <array>

#include "engine/number_characters.h"
#include "engine/text_ops.h"

namespace pekano {

enum class CharClass {
  Number,          // 0-9 and "."
  MultiplyDivide,  // "*" "/"
  AddSubtract,     // "+" "-"
  OpenBracket,     // "("
  CloseBracket,    // ")"
  Other,           // anything else
};

// The class of a character taken alone.
CharClass classifyCharacter(char16_t c);

// The class of the character at position p of s, where a number written in scientific form
// ("1E-5", "2.5e+7") counts as number characters throughout, its "E" and exponent sign included.
CharClass classAt(const Text& s, int p);

// classAt for any text that reads its 1-based positions through at(p), with 0 outside it: the
// flat reduction scans its gap text with it. Defined here so that the scanning loops inline it.
template <class Source>
CharClass classOf(const Source& s, int p);

namespace character_class_detail {

struct CharacterRule {
  char16_t character;
  CharClass charClass;
};

inline constexpr std::array<CharacterRule, 17> kCharacterRules{{
    {u'0', CharClass::Number},
    {u'1', CharClass::Number},
    {u'2', CharClass::Number},
    {u'3', CharClass::Number},
    {u'4', CharClass::Number},
    {u'5', CharClass::Number},
    {u'6', CharClass::Number},
    {u'7', CharClass::Number},
    {u'8', CharClass::Number},
    {u'9', CharClass::Number},
    {u'.', CharClass::Number},
    {u'*', CharClass::MultiplyDivide},
    {u'/', CharClass::MultiplyDivide},
    {u'+', CharClass::AddSubtract},
    {u'-', CharClass::AddSubtract},
    {u'(', CharClass::OpenBracket},
    {u')', CharClass::CloseBracket},
}};

// All rules are ASCII, so one lookup table answers every character in one step.
inline constexpr std::array<CharClass, 128> kAsciiClasses = [] {
  std::array<CharClass, 128> classes{};
  classes.fill(CharClass::Other);
  for (const CharacterRule& rule : kCharacterRules) classes[rule.character] = rule.charClass;
  return classes;
}();

inline CharClass plainClass(char16_t c) {
  return c < 128 ? kAsciiClasses[c] : CharClass::Other;
}

// "E" directly after a number character and directly before an exponent ([+-]?[0-9]).
template <class Source>
bool isExponentMarkAt(const Source& s, int p) {
  return isExponentMark(s.at(p)) && isMantissaCharacter(s.at(p - 1)) &&
         (isDigit(s.at(p + 1)) || (isSign(s.at(p + 1)) && isDigit(s.at(p + 2))));
}

// The class of an "E", "e", "+" or "-" at position p: part of a number when it belongs to an
// exponent, which depends on up to two characters on either side.
template <class Source>
CharClass contextualClass(const Source& s, int p, char16_t c) {
  if (isExponentMarkAt(s, p)) return CharClass::Number;
  if (isSign(c) && isExponentMarkAt(s, p - 1) && isDigit(s.at(p + 1))) return CharClass::Number;
  return plainClass(c);
}

}  // namespace character_class_detail

// Kept small so that the scanning loops inline it: every character but "E", "e", "+" and "-" is
// classified by a table lookup.
template <class Source>
inline CharClass classOf(const Source& s, int p) {
  const char16_t c = s.at(p);
  if (isExponentMark(c) || isSign(c)) return character_class_detail::contextualClass(s, p, c);
  // Reading one character in front of the text gives the first one, as substringAt(s, 0, 1) does.
  return character_class_detail::plainClass(p < 1 ? s.at(1) : c);
}

}  // namespace pekano
