#include "app/web/PageSounds.h"

#include <sstream>
#include <vector>

#include "Cli.h"

namespace app {

bool MakePageSounds(const std::string& recipeFile, const std::string& soundDir, std::string& error) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = soundgen::RunCli({recipeFile, soundDir + "/AudioClip"}, out, err);
    if (status == soundgen::kExitOk) return true;
    error = err.str();
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
}

}  // namespace app
