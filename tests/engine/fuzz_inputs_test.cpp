// Replays the fuzzer's seed corpus and every input a fuzzing run has found (fuzz/regressions)
// through the same checks the fuzzer applies: each must end in a defined outcome, and short ones
// must match the plain reference. A failing input is named with what went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/shared/fuzz_input.h"

namespace pekano {
namespace {

namespace fs = std::filesystem;

// Every file of the directory but its README, which says what the inputs are.
std::vector<fs::path> inputsIn(const fs::path& directory) {
  std::vector<fs::path> inputs;
  if (!fs::is_directory(directory)) return inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") {
      inputs.push_back(entry.path());
    }
  }
  return inputs;
}

TEST(FuzzInputs, SeedsAndFoundInputsEndInDefinedOutcomes) {
  const fs::path fuzzDirectory = fs::path(PEKANO_SOURCE_DIR) / "fuzz";
  std::vector<fs::path> inputs = inputsIn(fuzzDirectory / "corpus");
  const std::vector<fs::path> found = inputsIn(fuzzDirectory / "regressions");
  inputs.insert(inputs.end(), found.begin(), found.end());
  ASSERT_FALSE(inputs.empty()) << "no fuzz inputs under " << fuzzDirectory;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    EXPECT_EQ(
        fuzz::undefinedOutcomeOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        "");
  }
}

}  // namespace
}  // namespace pekano
