// answer-lines: runs the answer command on each line of standard input (UTF-8), each on its own,
// and prints one line per input:
//   ok<TAB><answer line>
//   status<TAB>e1          tokens in an order that makes no expression
//   status<TAB>e4          an operator at the end
//   status<TAB>between<TAB><character>   a character that is not read joins two numbers
//   status<TAB>after<TAB><character>     one changes the value of the number before it (%, 万)
//   status<TAB>before<TAB><character>    a dash that is not read stands for a number's sign
//   fail<TAB><conv|zerodiv|invalid|overflow><TAB><text of the error box><TAB><normalised
//   expression> empty
// Backslash and tab inside fields are written as \\ and \t.
#include <iostream>
#include <string>

#include "engine/answer.h"
#include "engine/utf8.h"

namespace {

using pekano::Text;

std::string escaped(const Text& field) {
  std::string out;
  for (const char c : pekano::toUtf8(field)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

const char* kindName(pekano::FailureKind kind) {
  switch (kind) {
    case pekano::FailureKind::Conversion:
      return "conv";
    case pekano::FailureKind::DivisionByZero:
      return "zerodiv";
    case pekano::FailureKind::InvalidOperation:
      return "invalid";
    case pekano::FailureKind::Overflow:
      return "overflow";
  }
  return "?";
}

// The codes the tool has always printed for the first two failed checks; the checks that stop at
// a character that is not read print that character after their name.
std::string statusName(const pekano::AnswerOutcome& outcome) {
  switch (outcome.status) {
    case pekano::CheckStatus::Passed:
      break;
    case pekano::CheckStatus::WrongOrder:
      return "e1";
    case pekano::CheckStatus::EndsWithOperator:
      return "e4";
    case pekano::CheckStatus::NumbersRunTogether:
      return "between\t" + escaped(outcome.unreadCharacter);
    case pekano::CheckStatus::UnreadSuffix:
      return "after\t" + escaped(outcome.unreadCharacter);
    case pekano::CheckStatus::UnreadSign:
      return "before\t" + escaped(outcome.unreadCharacter);
  }
  return "?";
}

std::string answerLine(const std::string& input) {
  const pekano::AnswerOutcome outcome = pekano::answerExpression(pekano::fromUtf8(input));
  switch (outcome.kind) {
    case pekano::AnswerKind::Nothing:
      break;
    case pekano::AnswerKind::CheckFailed:
      return "status\t" + statusName(outcome);
    case pekano::AnswerKind::Answered:
      return "ok\t" + escaped(outcome.answerLine);
    case pekano::AnswerKind::Failed:
      return std::string("fail\t") + kindName(outcome.failure->kind) + '\t' +
             escaped(outcome.failure->text) + '\t' + escaped(outcome.expression);
  }
  return "empty";
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string input;
  while (std::getline(std::cin, input)) {
    if (!input.empty() && input.back() == '\r') input.pop_back();
    std::cout << answerLine(input) << '\n';
  }
  return 0;
}
