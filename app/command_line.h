// The command line: --help and --version, answered on the terminal before anything graphical
// starts, so that they work without a display and cost a plain start nothing; and, once Qt has
// taken its own options (-platform, -style, ...) out of the arguments, a word for whatever is
// left.
#pragma once

#include <optional>

namespace pekano {

// Prints the help or the version when the arguments ask for either and returns the exit code;
// returns nothing when the window should start. Call before the application object exists.
std::optional<int> answerInformationRequest(int argc, char* argv[]);

// After the application object exists: reports an argument that neither Qt nor the program knows
// and returns the exit code; returns nothing when there is none.
std::optional<int> rejectLeftoverArguments();

}  // namespace pekano
