#pragma once
// Where the program's data is: `../share/pairlink` beside the executable, the same when installed (under
// /usr, /usr/local or a folder of the player's own) and when built, where the build lays out that folder
// with links into the source tree and the generated sounds. Nothing absolute is compiled in, so a build
// or an installed tree can be moved whole.
#include <string>

#include "app/Session.h"

namespace app {

// The folder the running executable is in; empty when the system does not say.
std::string ExecutableFolder();

// `../share/pairlink` beside the executable.
std::string BuiltInDataFolder();

// The files of a data folder laid out as the installed one: assets/, app/game/UiPictures.json, the
// picture set under the folder its manifests name, and sounds/AudioClip/<name>.wav.
AppPaths DataFolderPaths(const std::string& dataDir);

// The built-in data folder's paths; given an assets folder (--assets), the data folder around it
// instead: its parent holds the screens' manifest, the picture set and the sounds, as the installed one.
AppPaths DefaultPaths(const std::string& assetDir = {});

// "" when the paths' assets folder is there; otherwise the fault, naming the folder looked for.
std::string CheckDataFolder(const AppPaths& paths);

}  // namespace app
