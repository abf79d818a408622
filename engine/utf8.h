// UTF-8 <-> UTF-16 for the developer tools, the tests and the exception text. Qt code uses
// QString's own conversions.
#pragma once

#include <string>
#include <string_view>

namespace pekano {

// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD, one per offending byte.
std::u16string fromUtf8(std::string_view bytes);

}  // namespace pekano
