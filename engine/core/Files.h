#pragma once
// Writing whole files safely, whatever the path names.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How a path can take a whole-file write.
enum class WriteTarget {
    File,     // absent or a regular file (through symbolic links): temporary file, then rename
    InPlace,  // a character device or a pipe (/dev/null, /dev/stdout, a FIFO): written where it is
    Refused,  // a folder, a block device, a socket: never written
};
// What `path` is as a write target; `why` says what it is when it is refused.
WriteTarget ClassifyWriteTarget(const std::string& path, std::string* why = nullptr);

// True when `path` is a regular file (through symbolic links). One stat, no path parsing: start-up checks
// hundreds of picture files with it.
bool IsRegularFile(const std::string& path);

// Reads a whole regular file of at most `maxBytes` into `text`. False with `error` ("<path>: <fault>")
// when it cannot be opened, is not a regular file (a folder, /dev/zero, a pipe) or is larger; reading
// stops past the cap, so a file that grows meanwhile is bounded too.
bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

// Writes `text` to `path`. A regular file is replaced through a temporary beside it, synced and then
// renamed, so a failed or interrupted write leaves the old file (or none) and never half a file; a
// link keeps pointing at the new file. A device or pipe is written in place and is never replaced by a
// file; a pipe with no reader fails at once rather than waiting. False with `error` naming the path.
bool WriteFileSafely(const std::string& path, std::string_view text, std::string& error);

}  // namespace engine
