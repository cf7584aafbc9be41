/*
 * Turns a table of lines into a folder of WAV clips, running an external synthesiser only for
 * lines whose clip is not cached yet. ParseLines checks the table, and SpeakLines then finds or
 * makes each clip in the cache under its hash and copies it to the output folder under its key.
 * Clips there that no line names are removed at the end. Errors are passed up as text, with
 * callers adding which line or step was at work.
 */
#include "Speak.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "Clip.h"
#include "Wav.h"

extern char** environ;

namespace voicegen {
namespace {

namespace fs = std::filesystem;

// The hash becomes a file name in the cache, so only the lower-case spelling is taken and one hash
// cannot have two names.
bool IsHash(const std::string& hash) {
    if (hash.size() != 40) return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A key becomes a file name: nothing that leaves the folder or hides the file.
bool IsFileKey(const std::string& key) {
    // Refusing a leading dot also rules out "." and "..".
    if (key.empty() || key[0] == '.') return false;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// An empty file counts as read; DecodeWav then turns it down.
bool ReadBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Runs the synthesiser on one line into `wav`; false with what went wrong.
bool Synthesise(const SpeakOptions& options, const std::string& text, const fs::path& wav,
                std::string& error) {
    const std::string speed = std::to_string(options.speed);
    const std::string out = wav.string();
    // -b 1: the text is UTF-8 whatever the build's locale.
    std::vector<std::string> args = {
        options.synthesiser, "-b", "1", "-v", options.voice, "-s", speed, "-w", out, "--", text};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list has to end with a null. No shell is involved, so quotes in the text are passed on
    // literally, and the "--" lets a text begin with a dash.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH, and returns the error number itself instead of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        error = options.synthesiser + " could not be started: " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("waiting for the synthesiser: ") + std::strerror(errno);
            return false;
        }
    }
    // A death by signal counts as failure too. The number shown is the raw wait status, so on
    // Linux an exit code of 1 appears as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = options.synthesiser + " could not speak it (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// Speaks the line into the cache: the synthesiser's clip trimmed and resampled, renamed into place whole
// so that another preset's build never reads half a clip.
bool SpeakIntoCache(const SpeakOptions& options, const Line& line, const fs::path& cached,
                    std::string& error) {
    // The process id keeps two builds that speak the same line at once from writing to each
    // other's temporary files.
    const std::string stem = line.hash + "." + std::to_string(getpid());
    const fs::path raw = fs::path(options.cacheDir) / (stem + ".raw");
    const fs::path part = fs::path(options.cacheDir) / (stem + ".part");
    std::error_code ec;
    // From here each step runs only if those before it succeeded, and no step returns early, so
    // the clean-up at the end is always reached.
    bool ok = Synthesise(options, line.text, raw, error);
    std::vector<std::uint8_t> bytes;
    Clip clip;
    if (ok && !ReadBytes(raw, bytes)) {
        error = "the synthesiser wrote no clip";
        ok = false;
    }
    if (ok && !DecodeWav(bytes, clip, error)) {
        error = "the synthesiser's clip: " + error;
        ok = false;
    }
    if (ok) {
        const Clip small = Resample(TrimSilence(clip), options.rate);
        ok = soundgen::WriteWav(part.string(), small.samples, small.sampleRate, error);
    }
    if (ok) {
        // Both names are in the cache folder, so this is a rename within one directory, and it
        // replaces a clip that another process put there meanwhile.
        fs::rename(part, cached, ec);
        if (ec) {
            error = cached.string() + ": " + ec.message();
            ok = false;
        }
    }
    // After a successful rename the .part file is already gone; removing a file that does not
    // exist is no error.
    fs::remove(raw, ec);
    fs::remove(part, ec);
    return ok;
}

}  // namespace

bool ParseLines(const std::string& text, std::vector<Line>& lines, std::string& error) {
    lines.clear();
    size_t number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // The last row need not end in a newline.
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        // Counted before empty rows are skipped, so the number in a message matches the file.
        ++number;
        if (row.empty()) continue;
        const size_t first = row.find('\t');
        // Only the first two tabs separate fields; later ones belong to the text.
        const size_t second = first == std::string::npos ? first : row.find('\t', first + 1);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (second == std::string::npos) {
            error = where + "expected <hash>\\t<key>\\t<text>";
            return false;
        }
        Line line{row.substr(0, first), row.substr(first + 1, second - first - 1), row.substr(second + 1)};
        if (!IsHash(line.hash)) {
            error = where + "\"" + line.hash + "\" is not a hash of 40 hex digits";
            return false;
        }
        if (!IsFileKey(line.key)) {
            error = where + "key \"" + line.key + "\" cannot name a clip (letters, digits, '.', '_', '-')";
            return false;
        }
        lines.push_back(std::move(line));
    }
    return true;
}

// Stops at the first line that fails. Clips already cached stay there, so the next run picks up
// from them, and spoken counts only the newly made ones.
bool SpeakLines(const std::vector<Line>& lines, const SpeakOptions& options, int& spoken,
                std::string& error) {
    spoken = 0;
    std::error_code ec;
    fs::create_directories(options.cacheDir, ec);
    fs::create_directories(options.outDir, ec);
    // Tests the result instead of the error code above, so a folder that already existed passes as
    // well.
    if (!fs::is_directory(options.outDir)) {
        error = options.outDir + ": cannot be made a folder";
        return false;
    }
    std::set<std::string> keys;
    for (const Line& line : lines) {
        const fs::path cached = fs::path(options.cacheDir) / (line.hash + ".wav");
        // The file's presence is the only test: voice, speed and rate are not compared, so the
        // hash has to change whenever they do. Two lines with one hash share the clip.
        if (!fs::exists(cached)) {
            if (!SpeakIntoCache(options, line, cached, error)) {
                error = line.key + " (\"" + line.text + "\"): " + error;
                return false;
            }
            ++spoken;
        }
        const fs::path out = fs::path(options.outDir) / (line.key + ".wav");
        // Copied on each run, because a key may now stand for a different text.
        fs::copy_file(cached, out, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = out.string() + ": " + ec.message();
            return false;
        }
        keys.insert(line.key);
    }
    // Reached only when every line succeeded, so a failed run removes no old clips. The stem drops
    // just the last extension, so the key "a.b" matches "a.b.wav".
    for (const fs::directory_entry& entry : fs::directory_iterator(options.outDir, ec)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".wav" && !keys.contains(path.stem().string())) fs::remove(path, ec);
    }
    return true;
}

}  // namespace voicegen
