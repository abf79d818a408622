#include "tests/shared/literal_engine.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/expression_normalisation.h"
#include "engine/number_characters.h"
#include "tests/shared/reference_numbers.h"

namespace pekano::literal {
namespace {

// Character at 1-based position p, or 0 outside the text.
char16_t at(const Text& s, int p) {
  return p >= 1 && p <= lengthOf(s) ? s[static_cast<std::size_t>(p - 1)] : u'\0';
}

// "E" directly after a number character and directly before an exponent ([+-]?[0-9]).
bool isExponentMarkAt(const Text& s, int p) {
  return isExponentMark(at(s, p)) && isMantissaCharacter(at(s, p - 1)) &&
         (isDigit(at(s, p + 1)) || (isSign(at(s, p + 1)) && isDigit(at(s, p + 2))));
}

// The class of what substringAt(s, p, 1) gives: one character, or the empty text past the end.
CharClass classOfCopy(const Text& copied) {
  return copied.size() == 1 ? classifyCharacter(copied[0]) : CharClass::Other;
}

enum class Pass { Multiplicative, Additive };

void findLeftBound(const Text& s, int operatorPos, int& leftBound) {
  for (int p = operatorPos - 1; p >= 1; --p) {
    if (classAt(s, p) != CharClass::Number && p > 1) {
      leftBound = p;
      return;
    }
    if (p == 1) leftBound = 0;
  }
}

void findRightBound(const Text& s, int operatorPos, Pass pass, int& rightBound) {
  const int length = lengthOf(s);
  const int firstBound = pass == Pass::Multiplicative ? operatorPos + 2 : operatorPos + 1;
  for (int p = operatorPos + 1; p <= length; ++p) {
    if (classAt(s, p) != CharClass::Number && p >= firstBound) {
      rightBound = p;
      return;
    }
    if (p == length) rightBound = length + 1;
  }
}

int reduceOneOperation(Text& flat, int leftBound, int rightBound, int operatorPos, Pass pass) {
  const double left =
      literal::readOperand(substringAt(flat, leftBound + 1, operatorPos - leftBound - 1));
  const double right =
      literal::readOperand(substringAt(flat, operatorPos + 1, rightBound - operatorPos - 1));
  const Text written = substringAt(flat, operatorPos, 1);
  const char16_t op = pass == Pass::Multiplicative ? (written == u"*" ? u'*' : u'/')
                                                   : (written == u"+" ? u'+' : u'-');
  const double result = literal::calculate(left, op, right);
  eraseAt(flat, leftBound + 1, rightBound - leftBound - 1);
  insertAt(flat, leftBound + 1, literal::formatNumber(result));
  return leftBound + 1;
}

// The normalisation and checks, step by step.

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
void dropFromFirstEqualsSign(Text& text) {
  for (int p = 1; p <= lengthOf(text); ++p) {
    const Text c = substringAt(text, p, 1);
    if (c == u"=" || c == u"＝") {
      eraseAt(text, p, lengthOf(text));
      return;
    }
  }
}

void mapCharacters(Text& text) {
  const int length = lengthOf(text);
  for (int p = length; p >= 1; --p) {
    for (const Replacement& rule : characterRules()) {
      if (substringAt(text, p, 1) != rule.from) continue;
      eraseAt(text, p, 1);
      insertAt(text, p, rule.to);
    }
  }
}

// Which "E"s of the text start a number's exponent: number characters, then "E" or "e", an
// optional sign and at least one digit, read from the left. An "E" right after an exponent's
// digits starts nothing ("1E5E3" holds one number and a stray "E").
std::vector<bool> exponentMarks(const Text& text) {
  std::vector<bool> marks(static_cast<std::size_t>(lengthOf(text)) + 2, false);
  int p = 1;
  while (p <= lengthOf(text)) {
    if (!isMantissaCharacter(at(text, p))) {
      ++p;
      continue;
    }
    while (isMantissaCharacter(at(text, p))) ++p;
    if (!isExponentMark(at(text, p))) continue;
    int digit = p + 1;
    if (isSign(at(text, digit))) ++digit;
    if (!isDigit(at(text, digit))) continue;
    marks[static_cast<std::size_t>(p)] = true;
    p = digit;
    while (isDigit(at(text, p))) ++p;
  }
  return marks;
}

// The characters of Japanese documents read as an operator only where one can stand, written as
// texts: the triangles before a number or "(", the crosses and dashes between two operands.
bool isOneOf(const Text& c, std::initializer_list<std::u16string_view> list) {
  for (const std::u16string_view entry : list) {
    if (c == entry) return true;
  }
  return false;
}
bool isTriangle(const Text& c) {
  return isOneOf(c, {u"▲", u"△"});
}
bool isCross(const Text& c) {
  return isOneOf(c, {u"x", u"X", u"✕", u"✖"});
}
bool isDash(const Text& c) {
  return isOneOf(c, {u"ー", u"―", u"‐", u"–", u"—", u"﹣"});
}
bool isBlank(const Text& c) {
  return isOneOf(c, {u" ", u"\t", u"\u3000", u"\u00A0"});
}

// First position at or after p that is not a blank (past the end when there is none).
int skipBlanksRight(const Text& text, int p) {
  while (p <= lengthOf(text) && isBlank(substringAt(text, p, 1))) ++p;
  return p;
}
// Last position at or before p that is not a blank (0 when there is none).
int skipBlanksLeft(const Text& text, int p) {
  while (p >= 1 && isBlank(substringAt(text, p, 1))) --p;
  return p;
}

bool numberOrBracketAt(const Text& text, int p) {
  const int q = skipBlanksRight(text, p);
  return q <= lengthOf(text) && (isMantissaCharacter(at(text, q)) || at(text, q) == u'(');
}

bool signedNumberOrBracketAt(const Text& text, int p) {
  int q = skipBlanksRight(text, p);
  const Text c = substringAt(text, q, 1);
  if (c == u"+" || c == u"-" || isTriangle(c)) ++q;
  return numberOrBracketAt(text, q);
}

bool numberOrBracketEndsAt(const Text& text, int p) {
  const int q = skipBlanksLeft(text, p);
  return q >= 1 && (isMantissaCharacter(at(text, q)) || at(text, q) == u')');
}

// Each judged on the text as mapping left it, before any of them is replaced.
void readDocumentSigns(Text& text) {
  const Text mapped = text;
  for (int p = 1; p <= lengthOf(mapped); ++p) {
    const Text c = substringAt(mapped, p, 1);
    Text replacement;
    if (isTriangle(c) && numberOrBracketAt(mapped, p + 1)) replacement = u"-";
    const bool betweenOperands =
        numberOrBracketEndsAt(mapped, p - 1) && signedNumberOrBracketAt(mapped, p + 1);
    if (isCross(c) && betweenOperands) replacement = u"*";
    if (isDash(c) && betweenOperands) replacement = u"-";
    if (replacement.empty()) continue;
    eraseAt(text, p, 1);
    insertAt(text, p, replacement);
  }
}

// The character at p, both halves of a surrogate pair included.
Text wholeCharacterAt(const Text& text, int p) {
  const char16_t c = at(text, p);
  const char16_t next = at(text, p + 1);
  const bool pair = c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF;
  return substringAt(text, p, pair ? 2 : 1);
}

// The number ending at p has neither a point nor an exponent.
bool wholeNumberEndsAt(const Text& text, int p, const std::vector<bool>& dropped) {
  int q = p;
  while (isDigit(at(text, q))) --q;
  if (at(text, q) == u'.') return false;
  const bool exponentMark =
      q >= 1 && !dropped[static_cast<std::size_t>(q)] && isExponentMark(at(text, q));
  const bool exponentSign = q >= 2 && isSign(at(text, q)) &&
                            !dropped[static_cast<std::size_t>(q - 1)] &&
                            isExponentMark(at(text, q - 1));
  return !exponentMark && !exponentSign;
}

bool exactlyThreeDigitsFrom(const Text& text, int p) {
  return isDigit(at(text, p)) && isDigit(at(text, p + 1)) && isDigit(at(text, p + 2)) &&
         !isDigit(at(text, p + 3));
}

// The run of dropped characters from first to last, with what stands on either side of it.
CheckStatus judgeRun(const Text& text, int first, int last, const std::vector<bool>& dropped,
                     Text& unread) {
  const char16_t before = at(text, first - 1);
  const char16_t after = at(text, last + 1);
  const int firstShown = skipBlanksRight(text, first);
  const int lastShown = skipBlanksLeft(text, last);
  const bool shown = firstShown <= last;
  const bool afterValue = isMantissaCharacter(before) || before == u')';
  if (afterValue && shown &&
      isOneOf(substringAt(text, firstShown, 1),
              {u"%", u"％", u"万", u"千", u"百", u"億", u"兆", u"割"})) {
    unread = wholeCharacterAt(text, firstShown);
    return CheckStatus::UnreadSuffix;
  }
  if (isMantissaCharacter(before) && isMantissaCharacter(after)) {
    const Text run = substringAt(text, first, last - first + 1);
    if ((run == u"," || run == u"，") && isDigit(before) &&
        wholeNumberEndsAt(text, first - 1, dropped) && exactlyThreeDigitsFrom(text, last + 1)) {
      return CheckStatus::Passed;
    }
    unread = wholeCharacterAt(text, shown ? firstShown : first);
    return CheckStatus::NumbersRunTogether;
  }
  const Text lone = substringAt(text, firstShown, 1);
  if (shown && firstShown == lastShown && (isDash(lone) || isTriangle(lone)) &&
      numberOrBracketAt(text, last + 1)) {
    unread = lone;
    return CheckStatus::UnreadSign;
  }
  return CheckStatus::Passed;
}

// Dropping a run of unknown characters must not change what the user wrote; the first run that
// would decides the check.
CheckStatus checkDroppedRuns(const Text& text, const std::vector<bool>& dropped, Text& unread) {
  const int length = lengthOf(text);
  int p = 1;
  while (p <= length) {
    if (!dropped[static_cast<std::size_t>(p)]) {
      ++p;
      continue;
    }
    const int first = p;
    while (p <= length && dropped[static_cast<std::size_t>(p)]) ++p;
    const CheckStatus status = judgeRun(text, first, p - 1, dropped, unread);
    if (status != CheckStatus::Passed) return status;
  }
  return CheckStatus::Passed;
}

// Whether an "E" belongs to a number is judged on the text as it comes to this loop: removing
// junk does not join an "E" to later digits. Positions up to p are still as the loop found
// them, so the marks stay valid for the character at p.
std::vector<bool> droppedPositions(const Text& text) {
  const std::vector<bool> marks = exponentMarks(text);
  std::vector<bool> dropped(marks.size(), false);
  for (int p = 1; p <= lengthOf(text); ++p) {
    const Text c = substringAt(text, p, 1);
    dropped[static_cast<std::size_t>(p)] = c == u"E" || c == u"e"
                                               ? !marks[static_cast<std::size_t>(p)]
                                               : classOfCopy(c) == CharClass::Other;
  }
  return dropped;
}

CheckStatus dropJunkAndImplyProducts(Text& text, Text& unread) {
  const std::vector<bool> dropped = droppedPositions(text);
  const CheckStatus status = checkDroppedRuns(text, dropped, unread);
  if (status != CheckStatus::Passed) return status;
  const int length = lengthOf(text);
  for (int p = length; p >= 1; --p) {
    if (dropped[static_cast<std::size_t>(p)]) eraseAt(text, p, 1);
    if (classAt(text, p) == CharClass::OpenBracket && classAt(text, p - 1) == CharClass::Number) {
      insertAt(text, p, u"*");
    }
  }
  return CheckStatus::Passed;
}

bool sequenceIsValid(const Text& text) {
  int state = -1;
  for (int p = 1; p <= lengthOf(text); ++p) {
    const CharClass charClass = classAt(text, p);
    if (charClass == CharClass::Number) {
      if (state == 4) return false;
      state = 0;
    } else if (charClass == CharClass::MultiplyDivide) {
      if (state == 1 || state == 2) return false;
      state = 1;
    } else if (charClass == CharClass::AddSubtract) {
      if (state == 2) return false;
      state = 2;
    } else if (charClass == CharClass::OpenBracket) {
      if (state == 0 || state == 4) return false;
      state = 3;
    } else if (charClass == CharClass::CloseBracket) {
      if (state == 1 || state == 2 || state == 3) return false;
      state = 4;
    }
  }
  return true;
}

void balanceBrackets(Text& text) {
  int depth = 0;
  for (int p = 1; p <= lengthOf(text); ++p) {
    if (substringAt(text, p, 1) == u"(") ++depth;
    if (substringAt(text, p, 1) == u")") --depth;
  }
  for (; depth > 0; --depth) insertAt(text, lengthOf(text) + 1, u")");
  for (; depth < 0; ++depth) insertAt(text, 1, u"(");
}

// The message as the error box shows it: a full stop follows a last character whose code is above
// that of the full stop.
Text textTheBoxShows(const Text& message) {
  const Text last = substringAt(message, lengthOf(message), 1);
  return !last.empty() && last[0] > u'.' ? message + u"." : message;
}

}  // namespace

CharClass classAt(const Text& s, int p) {
  const char16_t c = at(s, p);
  if (isExponentMarkAt(s, p)) return CharClass::Number;
  if (isSign(c) && isExponentMarkAt(s, p - 1) && isDigit(at(s, p + 1))) return CharClass::Number;
  return classOfCopy(substringAt(s, p, 1));
}

void joinSigns(Text& s, int valueStart) {
  if (substringAt(s, valueStart - 1, 2) == u"+-") eraseAt(s, valueStart - 1, 1);
  if (substringAt(s, valueStart - 1, 2) == u"--") {
    eraseAt(s, valueStart - 1, 2);
    insertAt(s, valueStart - 1, u"+");
  }
}

Text reduceFlatExpression(Text flat) {
  int multiplicative = 0;
  int additive = 0;
  int leftBound = 0;
  int rightBound = 0;
  int operatorPos = 0;
  bool afterMultiplyDivide = false;

  for (int p = 2; p <= lengthOf(flat); ++p) {
    const CharClass charClass = classAt(flat, p);
    if (charClass == CharClass::MultiplyDivide) {
      ++multiplicative;
      afterMultiplyDivide = true;
    } else if (charClass == CharClass::AddSubtract && !afterMultiplyDivide) {
      ++additive;
    } else {
      afterMultiplyDivide = false;
    }
  }

  for (int pass = 0; pass < multiplicative; ++pass) {
    for (int p = 1; p <= lengthOf(flat); ++p) {
      if (classAt(flat, p) == CharClass::MultiplyDivide) {
        operatorPos = p;
        break;
      }
    }
    findLeftBound(flat, operatorPos, leftBound);
    findRightBound(flat, operatorPos, Pass::Multiplicative, rightBound);
    const int resultStart =
        reduceOneOperation(flat, leftBound, rightBound, operatorPos, Pass::Multiplicative);
    if (substringAt(flat, resultStart, 1) == u"-") joinSigns(flat, resultStart);
  }

  for (int pass = 0; pass < additive; ++pass) {
    for (int p = 2; p <= lengthOf(flat); ++p) {
      if (classAt(flat, p) == CharClass::AddSubtract) {
        operatorPos = p;
        break;
      }
    }
    findLeftBound(flat, operatorPos, leftBound);
    findRightBound(flat, operatorPos, Pass::Additive, rightBound);
    reduceOneOperation(flat, leftBound, rightBound, operatorPos, Pass::Additive);
  }
  return flat;
}

void reduceBracketGroup(Text& expression, int groupNumber) {
  int openSeen = 0;
  int open = 0;
  int contentLength = 0;
  Text content;
  bool insideGroup = false;
  const int length = lengthOf(expression);
  for (int i = 1; i <= length; ++i) {
    const Text c = substringAt(expression, i, 1);
    if (insideGroup) {
      if (c == u")") break;
      content += c;
      ++contentLength;
    }
    if (c == u"(") ++openSeen;
    if (!insideGroup && openSeen == groupNumber) {
      insideGroup = true;
      open = i;
    }
  }
  eraseAt(expression, open, contentLength + 2);
  const Text value = reduceFlatExpression(content);
  insertAt(expression, open, value);
  if (substringAt(value, 1, 1) == u"-") joinSigns(expression, open);
}

CheckStatus normaliseExpression(Text& expression, Text* unreadCharacter) {
  Text text = expression;
  dropFromFirstEqualsSign(text);
  mapCharacters(text);
  readDocumentSigns(text);
  Text unread;
  const CheckStatus dropStatus = dropJunkAndImplyProducts(text, unread);
  if (dropStatus != CheckStatus::Passed) {
    if (unreadCharacter != nullptr) *unreadCharacter = unread;
    return dropStatus;
  }
  expression = text;
  if (lengthOf(expression) == 0) return CheckStatus::WrongOrder;  // nothing to calculate
  if (!sequenceIsValid(expression)) return CheckStatus::WrongOrder;
  const CharClass last = classAt(expression, lengthOf(expression));
  if (last == CharClass::MultiplyDivide || last == CharClass::AddSubtract)
    return CheckStatus::EndsWithOperator;
  balanceBrackets(expression);
  return CheckStatus::Passed;
}

AnswerOutcome answerExpression(std::u16string_view line) {
  AnswerOutcome outcome;
  if (line.empty()) return outcome;
  Text text(line);
  outcome.status = normaliseExpression(text, &outcome.unreadCharacter);
  if (outcome.status != CheckStatus::Passed) {
    outcome.kind = AnswerKind::CheckFailed;
    return outcome;
  }
  outcome.expression = text;

  int groups = 0;
  for (int p = 1; p <= lengthOf(text); ++p) {
    if (substringAt(text, p, 1) == u"(") ++groups;
  }
  try {
    for (int group = groups; group >= 1; --group) reduceBracketGroup(text, group);
    const Text value = reduceFlatExpression(text);
    literal::readOperand(value);  // the value must read as a number
    outcome.answerLine = outcome.expression + u"=" + value;
    outcome.kind = AnswerKind::Answered;
  } catch (const CalcError& error) {
    outcome.failure = FailureReport{error.kind(), textTheBoxShows(error.message())};
    outcome.kind = AnswerKind::Failed;
  }
  return outcome;
}

}  // namespace pekano::literal
