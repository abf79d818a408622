// One fuzzer input run against the engine. Shared by the libFuzzer target and by the regression
// test that replays the corpus and every input a fuzzing run ever found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pekano::fuzz {

// The line edit holds at most this many UTF-16 units, so no longer line reaches the engine.
inline constexpr std::size_t kMaxLineUnits = 32767;

// The first byte chooses what the rest feeds:
//   0  the answer command, the rest read as UTF-8 text
//   1  the answer command, the rest read as UTF-16 code units (little-endian pairs)
//   2  readNumber, the rest as UTF-8 text, and formatNumber of what it read
//   3  formatNumber of the next eight bytes as a double, and readNumber of its text
//   4  the flat reduction alone, the rest as UTF-8 text
// Short inputs are also run through the plain rescanning reference, which must agree (numbers
// are read and written by the reference's own number text, every double is). Anything but a
// defined outcome (nothing for the empty line, a failed check, an answer or one of the four
// failures) is an undefined outcome.
//
// Returns what made the outcome undefined, or the empty text when it was defined.
std::string undefinedOutcomeOf(const std::uint8_t* data, std::size_t size);

// The same for the fuzzer: an undefined outcome is printed and aborts, which libFuzzer reports
// with the input.
void runInput(const std::uint8_t* data, std::size_t size);

}  // namespace pekano::fuzz
