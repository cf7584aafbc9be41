/*
 * Turns a recipe file into one WAV file per recipe: it reads the whole file, parses it, then
 * renders, converts and writes each sound in turn. Unusable arguments or recipes end the run
 * before the output folder is touched, with a different exit code from a failed write.
 */
#include "Cli.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

namespace soundgen {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: soundgen <recipes.json> <output folder>\n"
               "Writes <name>.wav (16-bit mono, "
            << kSampleRate << " Hz) for every recipe.\n";
        return kExitBadInput;
    }
    const std::string& recipePath = args[0];
    const std::filesystem::path outDir = args[1];

    std::ifstream file(recipePath, std::ios::binary);
    if (!file) {
        err << recipePath << ": cannot be read\n";
        return kExitBadInput;
    }
    std::ostringstream text;
    text << file.rdbuf();

    const RecipeParseResult parsed = ParseRecipes(text.str(), recipePath);
    if (!parsed.ok) {
        err << parsed.error << "\n";
        return kExitBadInput;
    }

    std::error_code ec;
    // An existing folder is no error here, so repeated runs can use the same one.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        err << outDir.string() << ": cannot be created (" << ec.message() << ")\n";
        return kExitWriteFailed;
    }
    for (const Recipe& recipe : parsed.recipes) {
        const std::string path = (outDir / (recipe.name + ".wav")).string();
        std::string error;
        if (!WriteWav(path, ToPcm16(Render(recipe)), kSampleRate, error)) {
            err << error << "\n";
            // Stops at the first failure; sounds written before it stay on disk.
            return kExitWriteFailed;
        }
    }
    out << "soundgen: wrote " << parsed.recipes.size() << " sounds to " << outDir.string() << "\n";
    return kExitOk;
}

}  // namespace soundgen
