/*
 * Reads whole files under a byte cap, and writes them by a route chosen from what the path names.
 * A write begins with a stat: a regular or absent target is written to a temporary file that is
 * renamed over it, a character device or pipe is opened and written directly, and the rest is
 * refused. Both routes share one write loop and take their fault text from errno, so errno has to
 * be read before a later call can change it.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Describes the current errno, so it must run right after the call that failed. Callers clear
// errno beforehand, so a failure that sets none reads as "unknown error" and not as some older
// fault.
std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

// write may accept fewer bytes than asked, so the loop resumes where it stopped: of 10 bytes, if 4
// go out first, the next call offers the remaining 6. Empty text succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying it could loop forever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteInPlace(const std::string& path, std::string_view text, std::string& error) {
    errno = 0;
    // Non-blocking so that a pipe nobody reads fails instead of hanging the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot write (" + Reason() + ")";
        return false;
    }
    const bool written = WriteAll(fd, text);
    // Taken before close, which may overwrite errno.
    const std::string reason = written ? "" : Reason();
    ::close(fd);
    if (!written) error = path + ": cannot write (" + reason + ")";
    return written;
}

bool ReplaceFile(const std::string& path, std::string_view text, std::string& error) {
    std::error_code ec;
    // Through a link the file it names is replaced, not the link.
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = path + ": cannot create folder (" + ec.message() + ")";
            return false;
        }
    }
    // Beside the target, so that the rename stays within one file system and can swap the name in
    // one step.
    const std::string temp = target.string() + ".tmp";
    errno = 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot write (" + Reason() + ")";
        return false;
    }
    // Synced before the rename, so the target's name does not come to point at contents that have
    // not reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string reason = written ? "" : Reason();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        error = path + ": cannot write (" + (written ? Reason() : reason) + ")";
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error = path + ": cannot replace (" + ec.message() + ")";
        // This reuses ec, so the message has to be built first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open (" + Reason() + ")";
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path + ": not a regular file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
        error = path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " it may have";
        return false;
    }
    if (!ec) text.reserve(static_cast<size_t>(size));
    char piece[1 << 14];
    // The last piece is usually short: read then fails, but gcount still holds its bytes. A
    // 20000-byte file gives 16384, then 3616, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        // Checked per piece, because the size found earlier may be unknown or out of date. On
        // refusal `text` keeps what was read so far.
        if (text.size() > maxBytes) {
            error = path + ": more than the " + std::to_string(maxBytes) + " bytes it may have";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": read failed";
        return false;
    }
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

WriteTarget ClassifyWriteTarget(const std::string& path, std::string* why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return WriteTarget::File;  // absent (or unreachable: the write says)
    const auto refuse = [why](const char* what) {
        if (why != nullptr) *why = what;
        return WriteTarget::Refused;
    };
    if (S_ISREG(info.st_mode)) return WriteTarget::File;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteTarget::InPlace;
    if (S_ISDIR(info.st_mode)) return refuse("a folder");
    if (S_ISBLK(info.st_mode)) return refuse("a block device");
    if (S_ISSOCK(info.st_mode)) return refuse("a socket");
    return refuse("not a file");
}

bool WriteFileSafely(const std::string& path, std::string_view text, std::string& error) {
    std::string why;
    switch (ClassifyWriteTarget(path, &why)) {
        case WriteTarget::File:
            return ReplaceFile(path, text, error);
        case WriteTarget::InPlace:
            return WriteInPlace(path, text, error);
        case WriteTarget::Refused:
            break;
    }
    error = path + ": not written: it is " + why;
    return false;
}

}  // namespace engine
