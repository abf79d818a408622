/*
 * Evaluates an expression by rewriting its text step by step, using 1-based positions.
 * normaliseExpression cleans the line, checks the order of its parts and balances the brackets.
 * answerExpression then replaces bracket groups with their values, from the last "(" back to the
 * first, and reduces the flat text that remains. reduceFlatExpression does products and quotients
 * before sums and differences, writing each result back into the text. A CalcError leaves the
 * reducing functions and is turned into an outcome only in answerExpression.
 */
#include "tests/reference/literal_engine.h"

#include <array>
#include <vector>

#include "engine/normalise_check.h"
#include "engine/number_characters.h"

namespace pekano::literal {
namespace {

// Character at 1-based position p, or 0 outside the text.
char16_t at(const Text& s, int p) {
  return p >= 1 && p <= Length(s) ? s[static_cast<std::size_t>(p - 1)] : u'\0';
}

// "E" directly after a number character and directly before an exponent ([+-]?[0-9]).
bool isExponentMarkAt(const Text& s, int p) {
  return isExponentMark(at(s, p)) && isMantissaCharacter(at(s, p - 1)) &&
         (isDigit(at(s, p + 1)) || (isSign(at(s, p + 1)) && isDigit(at(s, p + 2))));
}

// The class of what Copy(s, p, 1) gives: one character, or the empty text past the end.
CharClass classOfCopy(const Text& copied) {
  return copied.size() == 1 ? classifyCharacter(copied[0]) : CharClass::Other;
}

enum class Pass { Multiplicative, Additive };

// Sets s1 to the position just before the left operand, or 0 if the operand starts the text.
// Position 1 is never a bound, so a leading sign stays with its number: in "-2*3" the operand is
// "-2".
void findLeftBound(const Text& s, int s3, int& s1) {
  for (int p = s3 - 1; p >= 1; --p) {
    if (classAt(s, p) != CharClass::Number && p > 1) {
      s1 = p;
      return;
    }
    if (p == 1) s1 = 0;
  }
}

// Sets s2 to the position just after the right operand. In the multiplicative pass the character
// right after the operator cannot be a bound, so "2*-3" gets the operand "-3". In the additive
// pass it can, which is why joinSigns has to remove double signs first.
void findRightBound(const Text& s, int s3, Pass pass, int& s2) {
  const int length = Length(s);
  const int firstBound = pass == Pass::Multiplicative ? s3 + 2 : s3 + 1;
  for (int p = s3 + 1; p <= length; ++p) {
    if (classAt(s, p) != CharClass::Number && p >= firstBound) {
      s2 = p;
      return;
    }
    if (p == length) s2 = length + 1;
  }
}

// Replaces the operation between the bounds with its result and returns where the result starts.
// In "1+2*-3", s1 = 2, s3 = 4 and s2 = 7, so four characters from position 3 go and the text
// becomes "1+-6".
int reduceOneOperation(Text& substr, int s1, int s2, int s3, Pass pass) {
  const double suu1 = storeAsDouble(StrToFloat(Copy(substr, s1 + 1, s3 - s1 - 1)));
  const double suu2 = storeAsDouble(StrToFloat(Copy(substr, s3 + 1, s2 - s3 - 1)));
  const Text written = Copy(substr, s3, 1);
  const char16_t op = pass == Pass::Multiplicative ? (written == u"*" ? u'*' : u'/')
                                                   : (written == u"+" ? u'+' : u'-');
  const double suu3 = calculate(suu1, op, suu2);
  Delete(substr, s1 + 1, s2 - s1 - 1);
  Insert(FloatToStr(suu3), substr, s1 + 1);
  return s1 + 1;
}

// Stage one, step by step.

struct Replacement {
  Text from;
  Text to;  // empty: the character is deleted
};

const std::array<Replacement, 23>& characterRules() {
  static const std::array<Replacement, 23> rules{{
      {u"=", u""},   {u"＝", u""},  {u"１", u"1"}, {u"２", u"2"}, {u"３", u"3"}, {u"４", u"4"},
      {u"５", u"5"}, {u"６", u"6"}, {u"７", u"7"}, {u"８", u"8"}, {u"９", u"9"}, {u"０", u"0"},
      {u"×", u"*"},  {u"＊", u"*"}, {u"÷", u"/"},  {u"／", u"/"}, {u"＋", u"+"}, {u"－", u"-"},
      {u"（", u"("}, {u"）", u")"}, {u"．", u"."}, {u"・", u"."}, {u"−", u"-"},
  }};
  return rules;
}

// An answer line brought back keeps only its expression: the first "=" or "＝" and everything
// after it go.
void dropFromFirstEqualsSign(Text& str) {
  for (int p = 1; p <= Length(str); ++p) {
    const Text c = Copy(str, p, 1);
    if (c == u"=" || c == u"＝") {
      Delete(str, p, Length(str));
      return;
    }
  }
}

// Runs from right to left so that a deletion shifts only characters already mapped. No replacement
// is itself a key of the table, so the remaining rules leave a mapped character alone.
void mapCharacters(Text& str) {
  const int length = Length(str);
  for (int p = length; p >= 1; --p) {
    for (const Replacement& rule : characterRules()) {
      if (Copy(str, p, 1) != rule.from) continue;
      Delete(str, p, 1);
      Insert(rule.to, str, p);
    }
  }
}

// Which "E"s of the text start a number's exponent: number characters, then "E" or "e", an
// optional sign and at least one digit, read from the left. An "E" right after an exponent's
// digits starts nothing ("1E5E3" holds one number and a stray "E").
std::vector<bool> exponentMarks(const Text& str) {
  // Indexed by 1-based position, so element 0 stays unused.
  std::vector<bool> marks(static_cast<std::size_t>(Length(str)) + 2, false);
  int p = 1;
  while (p <= Length(str)) {
    if (!isMantissaCharacter(at(str, p))) {
      ++p;
      continue;
    }
    while (isMantissaCharacter(at(str, p))) ++p;
    if (!isExponentMark(at(str, p))) continue;
    int digit = p + 1;
    if (isSign(at(str, digit))) ++digit;
    // Without a digit the "E" stays unmarked. p still stands on it, and the next round steps over
    // it.
    if (!isDigit(at(str, digit))) continue;
    marks[static_cast<std::size_t>(p)] = true;
    p = digit;
    while (isDigit(at(str, p))) ++p;
  }
  return marks;
}

// Whether an "E" belongs to a number is judged on the text as it comes to this loop: removing
// junk does not join an "E" to later digits. Positions up to p are still as the loop found
// them, so the marks stay valid for the character at p.
void dropJunkAndImplyProducts(Text& str) {
  const std::vector<bool> marks = exponentMarks(str);
  const int length = Length(str);
  for (int p = length; p >= 1; --p) {
    const Text c = Copy(str, p, 1);
    const bool junk = c == u"E" || c == u"e" ? !marks[static_cast<std::size_t>(p)]
                                             : classOfCopy(c) == CharClass::Other;
    if (junk) Delete(str, p, 1);
    // Tested after the deletion at the same p: when junk between "2" and "(" goes, the bracket
    // moves to p and now follows the number, so "*" is inserted there.
    if (classAt(str, p) == CharClass::OpenBracket && classAt(str, p - 1) == CharClass::Number) {
      Insert(u"*", str, p);
    }
  }
}

// state remembers the last part seen: -1 none, 0 number, 1 "*" or "/", 2 "+" or "-", 3 "(", 4 ")".
// A sign may follow "*" or "/", as in "2*-3", but not another sign.
bool sequenceIsValid(const Text& str) {
  int state = -1;
  for (int p = 1; p <= Length(str); ++p) {
    const CharClass cls = classAt(str, p);
    if (cls == CharClass::Number) {
      if (state == 4) return false;
      state = 0;
    } else if (cls == CharClass::MultiplyDivide) {
      if (state == 1 || state == 2) return false;
      state = 1;
    } else if (cls == CharClass::AddSubtract) {
      if (state == 2) return false;
      state = 2;
    } else if (cls == CharClass::OpenBracket) {
      if (state == 0 || state == 4) return false;
      state = 3;
    } else if (cls == CharClass::CloseBracket) {
      if (state == 1 || state == 2 || state == 3) return false;
      state = 4;
    }
  }
  return true;
}

// Compares only the totals: "(1+2" gains a ")" at the end and "1+2)" a "(" at the front.
void balanceBrackets(Text& str) {
  int d = 0;
  for (int p = 1; p <= Length(str); ++p) {
    if (Copy(str, p, 1) == u"(") ++d;
    if (Copy(str, p, 1) == u")") --d;
  }
  for (; d > 0; --d) Insert(u")", str, Length(str) + 1);
  for (; d < 0; ++d) Insert(u"(", str, 1);
}

}  // namespace

// The sign inside "1E-5" counts as part of the number, so scans for operators do not split there.
// Only the neighbouring characters are looked at, whereas exponentMarks reads from the left.
CharClass classAt(const Text& s, int p) {
  const char16_t c = at(s, p);
  if (isExponentMarkAt(s, p)) return CharClass::Number;
  if (isSign(c) && isExponentMarkAt(s, p - 1) && isDigit(at(s, p + 1))) return CharClass::Number;
  return classOfCopy(Copy(s, p, 1));
}

// valueStart is where a negative value was just written. "1+-6" becomes "1-6" and "1--6" becomes
// "1+6", so one operator remains and the operator counts stay right.
void joinSigns(Text& s, int valueStart) {
  if (Copy(s, valueStart - 1, 2) == u"+-") Delete(s, valueStart - 1, 1);
  if (Copy(s, valueStart - 1, 2) == u"--") {
    Delete(s, valueStart - 1, 2);
    Insert(u"+", s, valueStart - 1);
  }
}

Text reduceFlatExpression(Text substr) {
  int ki1 = 0;
  int ki2 = 0;
  int s1 = 0;
  int s2 = 0;
  int s3 = 0;
  bool sw = false;

  // Starts at 2 because a leading sign belongs to the first number. sw marks that "*" or "/" came
  // just before, so a sign there is not counted: "2*-3+1" gives ki1 = 1 and ki2 = 1.
  for (int p = 2; p <= Length(substr); ++p) {
    const CharClass cls = classAt(substr, p);
    if (cls == CharClass::MultiplyDivide) {
      ++ki1;
      sw = true;
    } else if (cls == CharClass::AddSubtract && !sw) {
      ++ki2;
    } else {
      sw = false;
    }
  }

  // Each round takes the leftmost product or quotient, so "8/4*2" becomes "2*2" and then "4".
  for (int pass = 0; pass < ki1; ++pass) {
    for (int p = 1; p <= Length(substr); ++p) {
      if (classAt(substr, p) == CharClass::MultiplyDivide) {
        s3 = p;
        break;
      }
    }
    findLeftBound(substr, s3, s1);
    findRightBound(substr, s3, Pass::Multiplicative, s2);
    const int resultStart = reduceOneOperation(substr, s1, s2, s3, Pass::Multiplicative);
    if (Copy(substr, resultStart, 1) == u"-") joinSigns(substr, resultStart);
  }

  // Needs no joinSigns: the leftmost operator is taken each time, so the result starts the text
  // and no operator stands before it.
  for (int pass = 0; pass < ki2; ++pass) {
    for (int p = 2; p <= Length(substr); ++p) {
      if (classAt(substr, p) == CharClass::AddSubtract) {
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

// Collects from the j-th "(" to the next ")", so later groups must already be reduced. In
// "2*(1+2)" with j = 1, s1 = 3 and s2 = 3; s2 + 2 characters go, brackets included, leaving "2*3".
void reduceBracketGroup(Text& str, int j) {
  int num = 0;
  int s1 = 0;
  int s2 = 0;
  Text substr;
  bool sw = false;
  const int length = Length(str);
  for (int i = 1; i <= length; ++i) {
    const Text c = Copy(str, i, 1);
    if (sw) {
      if (c == u")") break;
      substr += c;
      ++s2;
    }
    if (c == u"(") ++num;
    if (!sw && num == j) {
      sw = true;
      s1 = i;
    }
  }
  Delete(str, s1, s2 + 2);
  const Text value = reduceFlatExpression(substr);
  Insert(value, str, s1);
  if (Copy(value, 1, 1) == u"-") joinSigns(str, s1);
}

CheckStatus normaliseExpression(Text& str) {
  // Must come before mapCharacters, which deletes equals signs: "1+2=3" would otherwise turn into
  // "1+23".
  dropFromFirstEqualsSign(str);
  mapCharacters(str);
  dropJunkAndImplyProducts(str);
  if (!sequenceIsValid(str)) return CheckStatus::WrongOrder;
  // Checked before balancing, because an added ")" would hide the operator at the end of "(1+".
  const CharClass last = classAt(str, Length(str));
  if (last == CharClass::MultiplyDivide || last == CharClass::AddSubtract)
    return CheckStatus::EndsWithOperator;
  balanceBrackets(str);
  return CheckStatus::Passed;
}

AnswerOutcome answerExpression(std::u16string_view line) {
  AnswerOutcome outcome;
  if (line.empty()) return outcome;
  Text str(line);
  outcome.status = normaliseExpression(str);
  if (outcome.status != CheckStatus::Passed) {
    outcome.kind = AnswerKind::CheckFailed;
    return outcome;
  }
  outcome.expression = str;

  int mk = 0;
  for (int p = 1; p <= Length(str); ++p) {
    if (Copy(str, p, 1) == u"(") ++mk;
  }
  try {
    // Counting down keeps the numbers of the earlier brackets valid while later groups vanish from
    // the text.
    for (int j = mk; j >= 1; --j) reduceBracketGroup(str, j);
    outcome.answerLine = outcome.expression + u"=" + reduceFlatExpression(str);
    outcome.kind = AnswerKind::Answered;
  } catch (const CalcError& error) {
    outcome.failure = error;
    outcome.kind = AnswerKind::Failed;
  }
  return outcome;
}

}  // namespace pekano::literal
