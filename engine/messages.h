// Every text the engine gives the user to read: the messages of its four failures.
#pragma once

#include <string>
#include <string_view>

namespace pekano::messages {

inline constexpr std::u16string_view kDivisionByZero = u"0 による浮動小数点数除算";
inline constexpr std::u16string_view kInvalidOperation = u"不正な浮動小数点数演算命令";
inline constexpr std::u16string_view kOverflow = u"浮動小数点数のオーバーフロー";

// A text that does not read as a number, quoted whole: "'1.2.3' は浮動小数点数ではありません".
inline std::u16string notANumber(std::u16string_view offered) {
  std::u16string message = u"'";
  message += offered;
  message += u"' は浮動小数点数ではありません";
  return message;
}

}  // namespace pekano::messages
