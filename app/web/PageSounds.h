#pragma once
// The game's sounds, made in the page from their recipes instead of being downloaded: the same generator
// the desktop build runs at build time writes the same WAV files into the page's file system.
#include <string>

namespace app {

// Renders every recipe of `recipeFile` into `<soundDir>/AudioClip/<name>.wav`; false with the fault in
// `error` (a bad recipe names its entry and field).
bool MakePageSounds(const std::string& recipeFile, const std::string& soundDir, std::string& error);

}  // namespace app
