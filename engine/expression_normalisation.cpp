#include "engine/expression_normalisation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/character_class.h"
#include "engine/number_characters.h"

namespace pekano {
namespace {

// When a character of the table is read as its ASCII form. The others of Japanese documents mean
// an operator only where an operator can stand; anywhere else they are dropped as any unknown
// character is.
enum class Reading {
  Always,
  BeforeOperand,    // directly before a number or "(", spaces aside
  BetweenOperands,  // after a number or ")" and before a number or "(", spaces and a sign aside
};

struct CharacterMapping {
  char16_t from;
  char16_t to;
  Reading when = Reading::Always;
};

// Full-width and typeset forms that users paste, and what they mean to the engine.
constexpr std::array<CharacterMapping, 33> kCharacterMappings{{
    {u'１', u'1'},
    {u'２', u'2'},
    {u'３', u'3'},
    {u'４', u'4'},
    {u'５', u'5'},
    {u'６', u'6'},
    {u'７', u'7'},
    {u'８', u'8'},
    {u'９', u'9'},
    {u'０', u'0'},
    {u'×', u'*'},
    {u'＊', u'*'},
    {u'÷', u'/'},
    {u'／', u'/'},
    {u'＋', u'+'},
    {u'－', u'-'},
    {u'（', u'('},
    {u'）', u')'},
    // The decimal point of Japanese text (full-width full stop).
    {u'．', u'.'},
    {u'・', u'.'},  // middle dot, which users write as a decimal point
    {u'−', u'-'},   // minus sign of typeset text
    // Japanese accounts and spreadsheets mark a negative amount with a triangle.
    {u'▲', u'-', Reading::BeforeOperand},
    {u'△', u'-', Reading::BeforeOperand},
    // A times sign typed as a letter, or pasted as a cross.
    {u'x', u'*', Reading::BetweenOperands},
    {u'X', u'*', Reading::BetweenOperands},
    {u'✕', u'*', Reading::BetweenOperands},
    {u'✖', u'*', Reading::BetweenOperands},
    // The long-vowel mark an input method gives for "-", and the dashes of typeset text.
    {u'ー', u'-', Reading::BetweenOperands},
    {u'―', u'-', Reading::BetweenOperands},
    {u'‐', u'-', Reading::BetweenOperands},
    {u'–', u'-', Reading::BetweenOperands},
    {u'—', u'-', Reading::BetweenOperands},
    {u'﹣', u'-', Reading::BetweenOperands},
}};

// Characters that change the value of the number they follow. Dropping one would answer with a
// number the user did not mean ("1.5万" is not 1.5), so the line is refused instead.
constexpr std::array<char16_t, 8> kValueSuffixes{u'%',  u'％', u'万', u'千',
                                                 u'百', u'億', u'兆', u'割'};

bool isEqualsSign(char16_t c) {
  return c == u'=' || c == u'＝';
}

bool isSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u00A0';
}

bool isGroupingComma(char16_t c) {
  return c == u',' || c == u'，';
}

bool isValueSuffix(char16_t c) {
  return std::find(kValueSuffixes.begin(), kValueSuffixes.end(), c) != kValueSuffixes.end();
}

const CharacterMapping* mappingOf(char16_t c) {
  const auto found = std::find_if(kCharacterMappings.begin(), kCharacterMappings.end(),
                                  [c](const CharacterMapping& m) { return m.from == c; });
  return found == kCharacterMappings.end() ? nullptr : &*found;
}

// Characters that are a minus sign where they are read: dropped in front of a number, they would
// lose its sign.
bool isMinusLike(char16_t c) {
  const CharacterMapping* mapping = mappingOf(c);
  return mapping != nullptr && mapping->when != Reading::Always && mapping->to == u'-';
}

// ASCII forms for every character the table always maps. An answer line brought back into the
// line keeps only its expression: everything from the first "=" on is dropped.
Text mapToAscii(const Text& raw) {
  Text mapped;
  mapped.reserve(raw.size());
  for (const char16_t c : raw) {
    if (isEqualsSign(c)) break;
    const CharacterMapping* mapping = mappingOf(c);
    mapped += mapping != nullptr && mapping->when == Reading::Always ? mapping->to : c;
  }
  return mapped;
}

std::size_t nextVisible(const Text& s, std::size_t i) {
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

// Index of the last character before i that is not a space, or s.size() when there is none.
std::size_t previousVisible(const Text& s, std::size_t i) {
  while (i > 0 && isSpace(s[i - 1])) --i;
  return i > 0 ? i - 1 : s.size();
}

bool isSignMark(char16_t c) {
  const CharacterMapping* mapping = mappingOf(c);
  return mapping != nullptr && mapping->when == Reading::BeforeOperand;
}

// A number or a "(" starts at i, spaces aside.
bool operandStartsAt(const Text& s, std::size_t i) {
  i = nextVisible(s, i);
  return i < s.size() && (isMantissaCharacter(s[i]) || s[i] == u'(');
}

// An operand, possibly signed, starts at i: "3x-2" is 3 times -2, "5ー▲3" 5 minus -3.
bool signedOperandStartsAt(const Text& s, std::size_t i) {
  i = nextVisible(s, i);
  if (i < s.size() && (isSign(s[i]) || isSignMark(s[i]))) ++i;
  return operandStartsAt(s, i);
}

bool operandEndsBefore(const Text& s, std::size_t i) {
  const std::size_t last = previousVisible(s, i);
  return last < s.size() && (isMantissaCharacter(s[last]) || s[last] == u')');
}

bool readsAsOperator(const Text& s, std::size_t i, Reading when) {
  switch (when) {
    case Reading::Always:
      return true;
    case Reading::BeforeOperand:
      return operandStartsAt(s, i + 1);
    case Reading::BetweenOperands:
      return operandEndsBefore(s, i) && signedOperandStartsAt(s, i + 1);
  }
  return false;
}

// The characters of Japanese documents that are an operator where they stand become one; the
// others stay for the junk rules to judge.
Text readDocumentSigns(const Text& mapped) {
  Text read = mapped;
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    const CharacterMapping* mapping = mappingOf(mapped[i]);
    if (mapping != nullptr && readsAsOperator(mapped, i, mapping->when)) read[i] = mapping->to;
  }
  return read;
}

// Length of the exponent part ("E", optional sign, at least one digit) starting at i, or 0.
std::size_t exponentLength(const Text& s, std::size_t i) {
  if (i >= s.size() || !isExponentMark(s[i])) return 0;
  std::size_t j = i + 1;
  if (j < s.size() && isSign(s[j])) ++j;
  const std::size_t digitsStart = j;
  while (j < s.size() && isDigit(s[j])) ++j;
  return j > digitsStart ? j - i : 0;
}

bool exactlyThreeDigitsAt(const Text& s, std::size_t i) {
  std::size_t j = i;
  while (j < s.size() && isDigit(s[j])) ++j;
  return j - i == 3;
}

// The whole character at i, both halves of a surrogate pair included.
Text characterAt(const Text& s, std::size_t i) {
  const bool pair = i + 1 < s.size() && s[i] >= 0xD800 && s[i] <= 0xDBFF && s[i + 1] >= 0xDC00 &&
                    s[i + 1] <= 0xDFFF;
  return s.substr(i, pair ? 2 : 1);
}

struct Tidied {
  Text clean;
  CheckStatus status = CheckStatus::Passed;
  Text unreadCharacter;
};

// What is just before a run of dropped characters in the clean text.
struct Before {
  char16_t last = 0;         // 0 at the start
  bool wholeNumber = false;  // the number there has neither a point nor an exponent
};

// Dropping the characters [begin, end) must not change what the user wrote: join two numbers
// into one, lose a value's suffix or a number's sign. One grouping comma with three digits after
// it is the exception that "1,200" needs.
CheckStatus judgeDroppedRun(const Text& s, std::size_t begin, std::size_t end, Before before,
                            Text& unread) {
  const std::size_t firstVisible = nextVisible(s, begin);
  const std::size_t lastVisible = previousVisible(s, end);
  const bool runHasVisible = firstVisible < end;  // not only spaces
  const bool afterValue = isMantissaCharacter(before.last) || before.last == u')';
  if (afterValue && runHasVisible && isValueSuffix(s[firstVisible])) {
    unread = characterAt(s, firstVisible);
    return CheckStatus::UnreadSuffix;
  }
  const bool beforeNumber = end < s.size() && isMantissaCharacter(s[end]);
  if (isMantissaCharacter(before.last) && beforeNumber) {
    const bool grouping = end - begin == 1 && isGroupingComma(s[begin]) && isDigit(before.last) &&
                          before.wholeNumber && exactlyThreeDigitsAt(s, end);
    if (grouping) return CheckStatus::Passed;
    unread = characterAt(s, runHasVisible ? firstVisible : begin);
    return CheckStatus::NumbersRunTogether;
  }
  // A dash alone before a number, where it was not read as an operator, can only be its sign;
  // in a word ("コーヒー3杯") it is part of the word.
  const bool loneDash =
      runHasVisible && firstVisible == lastVisible && isMinusLike(s[firstVisible]);
  if (loneDash && operandStartsAt(s, end)) {
    unread = characterAt(s, firstVisible);
    return CheckStatus::UnreadSign;
  }
  return CheckStatus::Passed;
}

// Drops every character the engine does not know and writes the "*" implied between a number
// and a following "(". A number keeps its exponent part; any other "E" is junk.
Tidied dropJunkAndImplyProducts(const Text& read) {
  Tidied out;
  Text& clean = out.clean;
  clean.reserve(read.size() + read.size() / 2);
  Before before;
  std::size_t i = 0;
  while (i < read.size()) {
    const char16_t c = read[i];
    if (isMantissaCharacter(c)) {
      const std::size_t start = i;
      while (i < read.size() && isMantissaCharacter(read[i])) ++i;
      const std::size_t exponent = exponentLength(read, i);
      const bool hasPoint = read.find(u'.', start) < i;
      before.wholeNumber = exponent == 0 && !hasPoint;
      i += exponent;
      clean.append(read, start, i - start);
      before.last = clean.back();
      continue;
    }
    if (classifyCharacter(c) == CharClass::Other) {
      const std::size_t begin = i;
      while (i < read.size() && !isMantissaCharacter(read[i]) &&
             classifyCharacter(read[i]) == CharClass::Other) {
        ++i;
      }
      out.status = judgeDroppedRun(read, begin, i, before, out.unreadCharacter);
      if (out.status != CheckStatus::Passed) return out;
      continue;
    }
    ++i;
    if (c == u'(' && !clean.empty() && isMantissaCharacter(clean.back())) clean += u'*';
    clean += c;
    before = Before{c, false};
  }
  return out;
}

// Token order check: what came last decides which token may follow.
enum class SequenceState {
  Start,
  AfterNumber,
  AfterMultiplyDivide,
  AfterAddSubtract,
  AfterOpenBracket,
  AfterCloseBracket,
};

struct SequenceRule {
  CharClass token;
  std::initializer_list<SequenceState> outOfOrderAfter;
  SequenceState next;
};

constexpr std::array<SequenceRule, 5> kSequenceRules{{
    // A number right after ")".
    {CharClass::Number, {SequenceState::AfterCloseBracket}, SequenceState::AfterNumber},
    // "*" or "/" after any operator.
    {CharClass::MultiplyDivide,
     {SequenceState::AfterMultiplyDivide, SequenceState::AfterAddSubtract},
     SequenceState::AfterMultiplyDivide},
    // Two of "+" "-" in a row.
    {CharClass::AddSubtract, {SequenceState::AfterAddSubtract}, SequenceState::AfterAddSubtract},
    // "(" after a number or ")".
    {CharClass::OpenBracket,
     {SequenceState::AfterNumber, SequenceState::AfterCloseBracket},
     SequenceState::AfterOpenBracket},
    // ")" after an operator or "(".
    {CharClass::CloseBracket,
     {SequenceState::AfterMultiplyDivide, SequenceState::AfterAddSubtract,
      SequenceState::AfterOpenBracket},
     SequenceState::AfterCloseBracket},
}};

bool sequenceIsValid(const Text& s) {
  SequenceState state = SequenceState::Start;
  for (int p = 1; p <= lengthOf(s); ++p) {
    const CharClass token = classAt(s, p);
    const auto rule = std::find_if(kSequenceRules.begin(), kSequenceRules.end(),
                                   [token](const SequenceRule& r) { return r.token == token; });
    if (rule == kSequenceRules.end()) continue;
    if (std::find(rule->outOfOrderAfter.begin(), rule->outOfOrderAfter.end(), state) !=
        rule->outOfOrderAfter.end()) {
      return false;
    }
    state = rule->next;
  }
  return true;
}

bool endsWithOperator(const Text& s) {
  const CharClass last = classAt(s, lengthOf(s));
  return last == CharClass::MultiplyDivide || last == CharClass::AddSubtract;
}

void balanceBrackets(Text& s) {
  const auto opening = std::count(s.begin(), s.end(), u'(');
  const auto closing = std::count(s.begin(), s.end(), u')');
  if (opening > closing) s.append(static_cast<std::size_t>(opening - closing), u')');
  if (closing > opening) s.insert(0, static_cast<std::size_t>(closing - opening), u'(');
}

}  // namespace

CheckStatus normaliseExpression(Text& expression, Text* unreadCharacter) {
  Tidied tidied = dropJunkAndImplyProducts(readDocumentSigns(mapToAscii(expression)));
  if (tidied.status != CheckStatus::Passed) {
    if (unreadCharacter != nullptr) *unreadCharacter = std::move(tidied.unreadCharacter);
    return tidied.status;
  }
  expression = std::move(tidied.clean);
  // Letters, spaces or signs of other scripts alone leave nothing to calculate.
  if (expression.empty()) return CheckStatus::WrongOrder;
  if (!sequenceIsValid(expression)) return CheckStatus::WrongOrder;
  if (endsWithOperator(expression)) return CheckStatus::EndsWithOperator;
  balanceBrackets(expression);
  return CheckStatus::Passed;
}

}  // namespace pekano
