#include "app/DataFolder.h"

#include <filesystem>

namespace app {
namespace fs = std::filesystem;

std::string ExecutableFolder() {
    std::error_code ec;
    // Linux names the running image here whatever argv[0] or the current folder say.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string BuiltInDataFolder() {
    const std::string folder = ExecutableFolder();
    // Without it, the data is looked for from the current folder, and a missing one is reported by name.
    const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
    return (base / ".." / "share" / "pairlink").lexically_normal().string();
}

AppPaths DataFolderPaths(const std::string& dataDir) {
    AppPaths paths;
    paths.sourceDir = dataDir;
    paths.assetDir = dataDir + "/assets";
    paths.soundDir = dataDir + "/sounds";
    paths.demoScript = paths.assetDir + "/demo/demo.script";
    paths.uiPictures = dataDir + "/app/game/UiPictures.json";
    return paths;
}

AppPaths DefaultPaths(const std::string& assetDir) {
    if (assetDir.empty()) return DataFolderPaths(BuiltInDataFolder());
    std::error_code ec;
    fs::path given = fs::absolute(assetDir, ec).lexically_normal();
    if (!given.has_filename()) given = given.parent_path();  // "dir/" names dir
    AppPaths paths = DataFolderPaths(given.parent_path().string());
    paths.assetDir = given.string();
    paths.demoScript = paths.assetDir + "/demo/demo.script";
    return paths;
}

std::string CheckDataFolder(const AppPaths& paths) {
    std::error_code ec;
    if (fs::is_directory(paths.assetDir, ec)) return {};
    return "no game data: " + paths.assetDir +
           " is not a folder (the data belongs in ../share/pairlink beside the program; --assets DIR "
           "names another assets folder)";
}

}  // namespace app
