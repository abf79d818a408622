#include "engine/expression_normalisation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/character_class.h"
#include "engine/number_characters.h"

namespace pekano {
namespace {

struct CharacterMapping {
  char16_t from;
  char16_t to;
};

// Full-width and typeset forms that users paste, and what they mean to the engine.
constexpr std::array<CharacterMapping, 21> kCharacterMappings{{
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
}};

bool isEqualsSign(char16_t c) {
  return c == u'=' || c == u'＝';
}

char16_t mapCharacter(char16_t c) {
  for (const CharacterMapping& mapping : kCharacterMappings) {
    if (mapping.from == c) return mapping.to;
  }
  return c;
}

// ASCII forms for every mapped character. An answer line brought back into the line keeps only
// its expression: everything from the first "=" on is dropped.
Text mapToAscii(const Text& raw) {
  Text mapped;
  mapped.reserve(raw.size());
  for (const char16_t c : raw) {
    if (isEqualsSign(c)) break;
    mapped += mapCharacter(c);
  }
  return mapped;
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

// Drops every character the engine does not know and writes the "*" implied between a number
// and a following "(". A number keeps its exponent part; any other "E" is junk.
Text dropJunkAndImplyProducts(const Text& mapped) {
  Text clean;
  clean.reserve(mapped.size() + mapped.size() / 2);
  std::size_t i = 0;
  while (i < mapped.size()) {
    const char16_t c = mapped[i];
    if (isMantissaCharacter(c)) {
      const std::size_t start = i;
      while (i < mapped.size() && isMantissaCharacter(mapped[i])) ++i;
      i += exponentLength(mapped, i);
      clean.append(mapped, start, i - start);
      continue;
    }
    ++i;
    const CharClass charClass = classifyCharacter(c);
    if (charClass == CharClass::Other) continue;
    if (charClass == CharClass::OpenBracket && !clean.empty() &&
        isMantissaCharacter(clean.back())) {
      clean += u'*';
    }
    clean += c;
  }
  return clean;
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

CheckStatus normaliseExpression(Text& expression) {
  expression = dropJunkAndImplyProducts(mapToAscii(expression));
  // Letters, spaces or signs of other scripts alone leave nothing to calculate.
  if (expression.empty()) return CheckStatus::WrongOrder;
  if (!sequenceIsValid(expression)) return CheckStatus::WrongOrder;
  if (endsWithOperator(expression)) return CheckStatus::EndsWithOperator;
  balanceBrackets(expression);
  return CheckStatus::Passed;
}

}  // namespace pekano
