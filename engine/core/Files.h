#pragma once
// Reading and writing files safely, whatever the path names: nothing here waits on a pipe or a device,
// follows a planted link to a file, or leaves half a file behind.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// An open file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Closes now; false when the system reports a fault (a delayed write error).
    bool Close();

private:
    int fd_ = -1;
};

// How a path can take a whole-file write.
enum class WriteTarget {
    File,     // absent, a regular file or a link to one: a fresh temporary takes the name by a rename
    InPlace,  // a character device or a pipe (/dev/null, /dev/stdout, a FIFO): written where it is
    Refused,  // a folder, a block device, a socket: never written
};
// What `path` is as a write target; `why` says what it is when it is refused.
WriteTarget ClassifyWriteTarget(const std::string& path, std::string* why = nullptr);

// True when `path` is a regular file (through symbolic links). One stat, no path parsing: start-up checks
// hundreds of picture files with it.
bool IsRegularFile(const std::string& path);

// Opens a regular file for reading without ever waiting: an ordinary open of a FIFO waits for a writer,
// and a read of a device may never end. Anything but a regular file (through links) is refused. Invalid,
// with `error` ("<path>: <fault>"), when it cannot be opened or is refused.
FileHandle OpenForReading(const std::string& path, std::string& error);

// Reads a whole regular file of at most `maxBytes` into `text`. False with `error` ("<path>: <fault>")
// when it cannot be opened, is not a regular file (a folder, /dev/zero, a pipe) or is larger; reading
// stops past the cap, so a file that grows meanwhile is bounded too.
bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& text, std::string& error);

// Writes `text` to `path`. A regular file is replaced: a fresh temporary beside it (created exclusively,
// never through a link) is written, synced and renamed over the name, so a failed or interrupted write
// leaves the old file (or none) and never half a file. A link at the name is replaced by the file; what
// it pointed at is not touched. A device or pipe is written in place and is never replaced by a file; a
// pipe with no reader fails at once rather than waiting. False with `error` naming the path.
bool WriteFileSafely(const std::string& path, std::string_view text, std::string& error);

// A whole file written a piece at a time, readable up to the last piece even if the program dies: a
// regular file is replaced at Open by a fresh temporary renamed over the name (as WriteFileSafely does);
// a device or pipe is written in place without waiting for a reader.
class OutputFile {
public:
    // False with `error` naming the path when it cannot be written (or is refused: a folder, a socket).
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return handle_.Valid(); }
    // The whole text or false with `error`: a full disk, a pipe whose reader stopped reading.
    bool Write(std::string_view text, std::string& error);
    void Close() { handle_.Close(); }

private:
    std::string path_;
    FileHandle handle_;
};

// A file that lines are appended to (a log, an events file), opened with O_APPEND and created when
// absent. A link at the name is not followed (an error says so), except to a device or pipe and the
// system's own names for the standard streams (/dev/stdout, /dev/fd/N); a pipe or device is written
// without ever waiting: a pipe with no reader fails at Open, and a line a full pipe cannot take is lost.
class AppendFile {
public:
    // False with `error` ("<path>: <fault>") when it cannot be opened or is refused.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return handle_.Valid(); }
    // Appends the whole text; false (errno says why) when it was not written whole.
    bool Append(std::string_view text);
    void Close() { handle_.Close(); }

private:
    FileHandle handle_;
};

}  // namespace engine
