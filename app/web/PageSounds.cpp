/*
 * Fills sound folders with WAV files, running the sound generator in-process for the effects and
 * writing one clip without samples per catalogue key for the speech.
 */
#include "app/web/PageSounds.h"

#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "Cli.h"
#include "Wav.h"
#include "engine/text/TextCatalogue.h"

namespace app {

bool MakePageSounds(const std::string& recipeFile, const std::string& soundDir, std::string& error) {
    std::ostringstream out;
    std::ostringstream err;
    // What the generator prints to `out` is dropped; only its error text reaches the caller.
    const int status = soundgen::RunCli({recipeFile, soundDir + "/AudioClip"}, out, err);
    if (status == soundgen::kExitOk) return true;
    // Callers embed this text mid-sentence in a log line, so its trailing newlines are cut.
    error = err.str();
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
}

bool MakePageVoiceStandIns(const engine::TextCatalogue& texts, const std::string& voiceDir,
                           std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(voiceDir, made);
    // A folder that already exists leaves `made` clear.
    if (made) {
        error = voiceDir + ": " + made.message();
        return false;
    }
    // The rate the voices are made at; an empty clip lasts nothing whatever it says.
    constexpr int kVoiceRate = 16000;
    // The first failed write ends the loop; clips already written stay.
    for (const auto& [key, text] : texts.All())
        if (!soundgen::WriteWav(voiceDir + "/" + key + ".wav", {}, kVoiceRate, error)) return false;
    return true;
}

}  // namespace app
