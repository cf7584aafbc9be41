#pragma once
// The game's sounds, made in the page from their recipes instead of being downloaded: the same generator
// the desktop build runs at build time writes the same WAV files into the page's file system.
#include <string>

namespace engine {
class TextCatalogue;
}

namespace app {

// Renders every recipe of `recipeFile` into `<soundDir>/AudioClip/<name>.wav`; false with the fault in
// `error` (a bad recipe names its entry and field).
bool MakePageSounds(const std::string& recipeFile, const std::string& soundDir, std::string& error);

// The spoken lines are not packed: every line of the catalogue gets an empty clip `<voiceDir>/<key>.wav`
// for the game to find and play, and the page fetches the real one when it is first spoken. False with
// the fault in `error`.
bool MakePageVoiceStandIns(const engine::TextCatalogue& texts, const std::string& voiceDir,
                           std::string& error);

}  // namespace app
