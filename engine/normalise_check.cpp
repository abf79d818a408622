#include "engine/normalise_check.h"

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
  if (i >= s.size() || (s[i] != u'E' && s[i] != u'e')) return 0;
  std::size_t j = i + 1;
  if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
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

// Token order check. The state is what came last: -1 the start, then the row of the token.
struct SequenceRule {
  CharClass charClass;
  std::initializer_list<int> errorAfter;  // states after which this token is out of order
};

constexpr std::array<SequenceRule, 5> kSequenceRules{{
    {CharClass::Number, {4}},              // 0: a number right after ")"
    {CharClass::MultiplyDivide, {1, 2}},   // 1: "*" or "/" after any operator
    {CharClass::AddSubtract, {2}},         // 2: two of "+" "-" in a row
    {CharClass::OpenBracket, {0, 4}},      // 3: "(" after a number or ")"
    {CharClass::CloseBracket, {1, 2, 3}},  // 4: ")" after an operator or "("
}};

bool sequenceIsValid(const Text& s) {
  int state = -1;
  for (int p = 1; p <= lengthOf(s); ++p) {
    const CharClass charClass = classAt(s, p);
    for (int row = 0; row < static_cast<int>(kSequenceRules.size()); ++row) {
      const SequenceRule& rule = kSequenceRules[static_cast<std::size_t>(row)];
      if (rule.charClass != charClass) continue;
      if (std::find(rule.errorAfter.begin(), rule.errorAfter.end(), state) !=
          rule.errorAfter.end()) {
        return false;
      }
      state = row;
      break;
    }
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
  if (!sequenceIsValid(expression)) return CheckStatus::WrongOrder;
  if (endsWithOperator(expression)) return CheckStatus::EndsWithOperator;
  balanceBrackets(expression);
  return CheckStatus::Passed;
}

}  // namespace pekano
