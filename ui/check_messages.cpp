/*
 * Turns the failed check in an answer outcome into the message for the user, putting the unread
 * character into the text where the check stopped at one.
 */
#include "ui/check_messages.h"

#include <array>

#include "ui/texts.h"

namespace pekano {
namespace {

struct CharacterName {
  char16_t character;
  // Held by reference, so each text must outlive the table.
  const QString& name;
};

// Characters that show nothing between the quotes of a message are called by name.
const std::array<CharacterName, 5> kCharacterNames{{
    {u' ', texts::kSpaceName},
    {u'\u3000', texts::kIdeographicSpaceName},
    {u'\t', texts::kTabName},
    {u'\n', texts::kLineBreakName},
    {u'\r', texts::kLineBreakName},
}};

QString shownCharacter(const Text& character) {
  const QString text = QString::fromStdU16String(character);
  // Empty text and characters beyond U+FFFF, which take two UTF-16 units, are returned unchanged.
  if (text.size() != 1) return text;
  for (const CharacterName& entry : kCharacterNames) {
    if (entry.character == text.front().unicode()) return entry.name;
  }
  // Any other invisible character by its code, as a character table writes it.
  if (!text.front().isPrint() || text.front().isSpace()) {
    // Padded to four hex digits, then upper-cased: a no-break space, 0xA0, becomes U+00A0.
    return QStringLiteral("U+%1").arg(text.front().unicode(), 4, 16, QLatin1Char('0')).toUpper();
  }
  return text;
}

}  // namespace

QString checkFailureMessage(const AnswerOutcome& outcome) {
  switch (outcome.status) {
    case CheckStatus::Passed:
    case CheckStatus::WrongOrder:
      break;
    case CheckStatus::EndsWithOperator:
      return texts::kEndsWithOperatorMessage;
    case CheckStatus::NumbersRunTogether:
      return texts::kBetweenNumbersMessage.arg(shownCharacter(outcome.unreadCharacter));
    case CheckStatus::UnreadSuffix:
      return texts::kAfterNumberMessage.arg(shownCharacter(outcome.unreadCharacter));
    case CheckStatus::UnreadSign:
      return texts::kBeforeNumberMessage.arg(shownCharacter(outcome.unreadCharacter));
  }
  // Passed ends here too and would get the wrong-order message, so callers pass only outcomes
  // whose check failed.
  return texts::kWrongOrderMessage;
}

}  // namespace pekano
