#include "engine/classify_reduce.h"

#include <array>

namespace pekano {
namespace {

struct CharacterRule {
  char16_t character;
  std::u16string_view classCode;
};

constexpr std::array<CharacterRule, 17> kCharacterRules{{
    {u'0', kClassNumber},      {u'1', kClassNumber},       {u'2', kClassNumber},
    {u'3', kClassNumber},      {u'4', kClassNumber},       {u'5', kClassNumber},
    {u'6', kClassNumber},      {u'7', kClassNumber},       {u'8', kClassNumber},
    {u'9', kClassNumber},      {u'.', kClassNumber},       {u'*', kClassMultiply},
    {u'/', kClassMultiply},    {u'+', kClassAdd},          {u'-', kClassAdd},
    {u'(', kClassOpenBracket}, {u')', kClassCloseBracket},
}};

bool isMantissaCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isExponentMark(char16_t c) { return c == u'E' || c == u'e'; }
bool isSign(char16_t c) { return c == u'+' || c == u'-'; }

// Character at 1-based position p, or 0 outside the text.
char16_t at(const Text& s, int p) {
  return p >= 1 && p <= Length(s) ? s[static_cast<std::size_t>(p - 1)] : u'\0';
}

// "E" directly after a number character and directly before an exponent ([+-]?[0-9]).
bool isExponentMarkAt(const Text& s, int p) {
  return isExponentMark(at(s, p)) && isMantissaCharacter(at(s, p - 1)) &&
         (isDigit(at(s, p + 1)) || (isSign(at(s, p + 1)) && isDigit(at(s, p + 2))));
}

enum class Pass { Multiplicative, Additive };

// Start of the left operand: the operand runs back over number characters from the operator,
// and always takes position 1 along once it gets there (a leading sign belongs to the operand).
void findLeftBound(const Text& s, int s3, int& s1) {
  for (int p = s3 - 1; p >= 1; --p) {
    if (classAt(s, p) != kClassNumber && p > 1) {
      s1 = p;
      return;
    }
    if (p == 1) s1 = 0;
  }
}

// End of the right operand. In the multiplicative pass the character right after the operator
// always belongs to the operand, so "3*-2" reads "-2"; in the additive pass it does not.
void findRightBound(const Text& s, int s3, Pass pass, int& s2) {
  const int length = Length(s);
  const int firstBound = pass == Pass::Multiplicative ? s3 + 2 : s3 + 1;
  for (int p = s3 + 1; p <= length; ++p) {
    if (classAt(s, p) != kClassNumber && p >= firstBound) {
      s2 = p;
      return;
    }
    if (p == length) s2 = length + 1;
  }
}

// One operation: cut the two operands out around the operator at s3, compute, splice the
// result in. Returns where the result starts.
int reduceOneOperation(Text& substr, int s1, int s2, int s3, Pass pass) {
  const double suu1 = storeAsDouble(StrToFloat(Copy(substr, s1 + 1, s3 - s1 - 1)));
  const double suu2 = storeAsDouble(StrToFloat(Copy(substr, s3 + 1, s2 - s3 - 1)));
  const char16_t written = at(substr, s3);
  const char16_t op = pass == Pass::Multiplicative ? (written == u'*' ? u'*' : u'/')
                                                   : (written == u'+' ? u'+' : u'-');
  const double suu3 = calculate(suu1, op, suu2);
  Delete(substr, s1 + 1, s2 - s1 - 1);
  Insert(FloatToStr(suu3), substr, s1 + 1);
  return s1 + 1;
}

}  // namespace

std::u16string_view hanbetu(const Text& str) {
  if (str.size() != 1) return kClassOther;
  for (const CharacterRule& rule : kCharacterRules) {
    if (rule.character == str[0]) return rule.classCode;
  }
  return kClassOther;
}

std::u16string_view classAt(const Text& s, int p) {
  const char16_t c = at(s, p);
  if (isExponentMarkAt(s, p)) return kClassNumber;
  if (isSign(c) && isExponentMarkAt(s, p - 1) && isDigit(at(s, p + 1))) return kClassNumber;
  return hanbetu(Copy(s, p, 1));
}

void joinSigns(Text& s, int valueStart) {
  if (Copy(s, valueStart - 1, 2) == u"+-") Delete(s, valueStart - 1, 1);
  if (Copy(s, valueStart - 1, 2) == u"--") {
    Delete(s, valueStart - 1, 2);
    Insert(u"+", s, valueStart - 1);
  }
}

Text pans(Text substr) {
  int ki1 = 0;
  int ki2 = 0;
  int s1 = 0;
  int s2 = 0;
  int s3 = 0;
  bool sw = false;

  // Count the operators. A "+" or "-" right after "*" or "/" is a sign and not counted; position
  // 1 never holds an operator.
  for (int p = 2; p <= Length(substr); ++p) {
    const std::u16string_view cls = classAt(substr, p);
    if (cls == kClassMultiply) {
      ++ki1;
      sw = true;
    } else if (cls == kClassAdd && !sw) {
      ++ki2;
    } else {
      sw = false;
    }
  }

  for (int pass = 0; pass < ki1; ++pass) {
    for (int p = 1; p <= Length(substr); ++p) {
      if (classAt(substr, p) == kClassMultiply) {
        s3 = p;
        break;
      }
    }
    findLeftBound(substr, s3, s1);
    findRightBound(substr, s3, Pass::Multiplicative, s2);
    const int resultStart = reduceOneOperation(substr, s1, s2, s3, Pass::Multiplicative);
    // A negative product after "+" or "-" would leave two signs in a row, which the additive
    // pass reads as an empty operand.
    if (at(substr, resultStart) == u'-') joinSigns(substr, resultStart);
  }

  for (int pass = 0; pass < ki2; ++pass) {
    for (int p = 2; p <= Length(substr); ++p) {
      if (classAt(substr, p) == kClassAdd) {
        s3 = p;
        break;
      }
    }
    findLeftBound(substr, s3, s1);
    findRightBound(substr, s3, Pass::Additive, s2);
    reduceOneOperation(substr, s1, s2, s3, Pass::Additive);
  }
  return substr;
}

}  // namespace pekano
