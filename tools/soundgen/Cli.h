#pragma once
// The sound generator's command line: soundgen <recipes.json> <output folder>.
#include <ostream>
#include <string>
#include <vector>

namespace soundgen {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitBadInput = 2;  // usage, unreadable recipe file or a bad recipe

// Runs the generator with these arguments (without the program name); messages go to out and err.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace soundgen
