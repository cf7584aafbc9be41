/*
 * Checks an address, records it and then either logs it or passes it to xdg-open, depending on the
 * mode. OpenURL runs the whole path: scheme and character checks, record, mode test, search of
 * PATH, launch. The mode and the record are process-wide. Recording comes before the mode test, so
 * the record also holds accepted addresses whose launch then failed.
 */
#include "sdk/url/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

extern char** environ;

namespace sdk::url {
namespace {

// Until SetOpenMode(OpenMode::System) is called, accepted addresses are only logged and recorded.
OpenMode mode = OpenMode::LogOnly;

std::vector<std::string>& Recorded() {
    static std::vector<std::string> urls;
    return urls;
}

bool AcceptedScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (url.substr(0, scheme.size()) == scheme) return url.size() > scheme.size();
    return false;
}

bool PrintableAscii(std::string_view text) {
    // Read as unsigned so that bytes from 0x80 up fall under the upper limit test instead of
    // turning negative where char is signed.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

// The opener's path from PATH, or empty.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view dirs(path);
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        // When no colon is left, the count is npos and the rest of the text is the entry. For
        // "/a:/b" the first pass takes "/a" and drops 3 characters, the second takes "/b" and ends
        // the loop. Empty entries are skipped.
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / "xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

bool Launch(const std::string& opener, const std::string& url) {
    // Children that ended earlier are reaped here, so launches leave no zombies behind for long.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // posix_spawn wants an argument array of non-const char pointers, so both strings are copied
    // into writable locals that outlive the call.
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Zero means that the child was started; how the opener itself ends is not seen here.
    return posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace

void SetOpenMode(OpenMode newMode) {
    mode = newMode;
}

bool OpenURL(std::string_view url) {
    if (!AcceptedScheme(url) || !PrintableAscii(url)) {
        engine::Log::Warning("url: refused to open an address that is not http, https or market: " +
                             std::string(url.substr(0, 200)));
        return false;
    }
    Recorded().emplace_back(url);
    if (mode == OpenMode::LogOnly) {
        engine::Log::Info("url: would open " + std::string(url));
        return true;
    }
    const std::string opener = FindOpener();
    if (opener.empty()) {
        engine::Log::Info("url: no system URL opener (xdg-open); the address is " + std::string(url));
        // A missing opener counts as handled, so the caller gets true; only a refused address or a
        // failed launch gives false.
        return true;
    }
    if (!Launch(opener, std::string(url))) {
        engine::Log::Warning("url: the system URL opener could not be started for " + std::string(url));
        return false;
    }
    engine::Log::Info("url: opened " + std::string(url));
    return true;
}

const std::vector<std::string>& Opened() {
    return Recorded();
}

void ClearOpened() {
    Recorded().clear();
}

}  // namespace sdk::url
