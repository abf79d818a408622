// libFuzzer entry point: every input goes through fuzz::runInput.
#include <cstddef>
#include <cstdint>

#include "tests/shared/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pekano::fuzz::runInput(data, size);
  return 0;
}
