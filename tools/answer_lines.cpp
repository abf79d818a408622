// answer-lines: runs the answer command on each line of standard input (UTF-8), each from a fresh
// window state, and prints one line per input:
//   ok<TAB><line after>
//   status<TAB>e1 | status<TAB>e4
//   fail<TAB><conv|zerodiv|invalid|overflow><TAB><message><TAB><line after>
//   empty
// Backslash and tab inside fields are written as \\ and \t.
#include <iostream>
#include <string>

#include "engine/answer.h"
#include "engine/utf8.h"
#include "tools/plain_line.h"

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

std::string answerLine(const std::string& input) {
  if (input.empty()) return "empty";
  pekano::PlainLine line(pekano::fromUtf8(input));
  pekano::WindowFields fields;
  try {
    pekano::anser(line, fields);
  } catch (const pekano::CalcError& error) {
    return std::string("fail\t") + kindName(error.kind()) + '\t' + escaped(error.message()) + '\t' +
           escaped(line.lineText());
  }
  if (line.modeValue() == pekano::mode::kIdle) return "status\t" + escaped(fields.str);
  return "ok\t" + escaped(line.lineText());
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
