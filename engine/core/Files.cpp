#include "engine/core/Files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Opens never create through a link, never make a terminal ours, never survive an exec.
constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY;
// A reader that takes nothing for this long is taken as gone: the write fails instead of waiting on.
constexpr int kStalledReaderMs = 1000;
// Names tried for a temporary beside a file before giving up (others are taken, or planted).
constexpr int kTemporaryNames = 16;

std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : "unknown error";
}

const char* Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Writes the whole text. A pipe is open non-blocking: when it is full, waits (briefly) for its reader.
bool WriteAll(int fd, std::string_view text, bool waitForReader, int& error) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitForReader) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, kStalledReaderMs) > 0 && (p.revents & POLLOUT) != 0) continue;
            error = EAGAIN;
            return false;
        }
        error = n < 0 ? errno : EIO;
        return false;
    }
    return true;
}

std::string WriteFault(const std::string& path, int error) {
    if (error == ENXIO) return path + ": cannot write (a pipe nobody reads)";
    if (error == EAGAIN) return path + ": cannot write (the reader stopped reading)";
    return path + ": cannot write (" + Reason(error) + ")";
}

// A device or a pipe, opened where it is. Never waits for a reader; never writes into a regular file in
// place, even one swapped in since the path was looked at.
FileHandle OpenInPlace(const std::string& path, std::string& error) {
    FileHandle handle(::open(path.c_str(), O_WRONLY | O_NONBLOCK | kCommonFlags));
    if (!handle.Valid()) {
        error = WriteFault(path, errno);
        return handle;
    }
    struct stat info {};
    if (::fstat(handle.Get(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        error = path + ": not written: it changed while it was opened";
        return FileHandle();
    }
    return handle;
}

bool EnsureFolder(const std::string& path, std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (parent.empty() || fs::exists(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (!ec) return true;
    error = path + ": cannot create folder (" + ec.message() + ")";
    return false;
}

// A fresh file beside `path`, created by us alone: a name already taken (a leftover, or a link planted
// to make us write elsewhere) is passed over, never opened.
FileHandle CreateTemporary(const std::string& path, std::string& temp, std::string& error) {
    int lastError = 0;
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        temp = path + ".tmp";
        if (attempt > 0) temp += "-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        FileHandle handle(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kCommonFlags, 0644));
        if (handle.Valid()) return handle;
        lastError = errno;
        if (lastError != EEXIST) break;
    }
    error = path + ": cannot write a temporary beside it (" + Reason(lastError) + ")";
    return FileHandle();
}

// Gives the temporary the file's name; a link at the name is replaced, not followed.
bool TakeName(const std::string& temp, const std::string& path, std::string& error) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    error = path + ": cannot replace (" + Reason(errno) + ")";
    ::unlink(temp.c_str());
    return false;
}

bool ReplaceFile(const std::string& path, std::string_view text, std::string& error) {
    if (!EnsureFolder(path, error)) return false;
    std::string temp;
    FileHandle handle = CreateTemporary(path, temp, error);
    if (!handle.Valid()) return false;
    int fault = 0;
    bool written = WriteAll(handle.Get(), text, false, fault);
    if (written && ::fsync(handle.Get()) != 0) {
        fault = errno;
        written = false;
    }
    if (!handle.Close() && written) {
        fault = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        error = WriteFault(path, fault);
        return false;
    }
    return TakeName(temp, path, error);
}

bool WriteInPlace(const std::string& path, std::string_view text, std::string& error) {
    FileHandle handle = OpenInPlace(path, error);
    if (!handle.Valid()) return false;
    int fault = 0;
    if (WriteAll(handle.Get(), text, true, fault)) return true;
    error = WriteFault(path, fault);
    return false;
}

// The system's own names for open streams (/dev/stdout is a link to /proc/self/fd/1): following them
// is what the user asked for, and nobody plants links there.
bool SystemStreamName(const std::string& path) {
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/self/fd/", 0) == 0;
}

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileHandle::Close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

FileHandle OpenForReading(const std::string& path, std::string& error) {
    struct stat info {};
    // Looked at first, so that a device is never even opened (some act on an open).
    if (::stat(path.c_str(), &info) != 0) {
        error = path + ": cannot open (" + Reason(errno) + ")";
        return FileHandle();
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": not a regular file (" + Kind(info.st_mode) + ")";
        return FileHandle();
    }
    // Non-blocking: if a pipe was swapped in meanwhile, the open does not wait for its writer.
    FileHandle handle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | kCommonFlags));
    if (!handle.Valid()) {
        error = path + ": cannot open (" + Reason(errno) + ")";
        return handle;
    }
    if (::fstat(handle.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file (" + Kind(info.st_mode) + ")";
        return FileHandle();
    }
    return handle;
}

bool ReadFileCapped(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    FileHandle handle = OpenForReading(path, error);
    if (!handle.Valid()) return false;
    struct stat info {};
    if (::fstat(handle.Get(), &info) == 0) {
        const auto size = static_cast<unsigned long long>(info.st_size);
        if (size > maxBytes) {
            error = path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                    " it may have";
            return false;
        }
        text.reserve(static_cast<size_t>(size));
    }
    char piece[1 << 14];
    for (;;) {
        const ssize_t n = ::read(handle.Get(), piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = path + ": read failed (" + Reason(errno) + ")";
            return false;
        }
        if (n == 0) return true;
        text.append(piece, static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            error = path + ": more than the " + std::to_string(maxBytes) + " bytes it may have";
            return false;
        }
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

WriteTarget ClassifyWriteTarget(const std::string& path, std::string* why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return WriteTarget::File;  // absent, or a dangling link (replaced); the write says what else
    if (S_ISREG(info.st_mode)) return WriteTarget::File;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteTarget::InPlace;
    if (why != nullptr) *why = Kind(info.st_mode);
    return WriteTarget::Refused;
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

bool OutputFile::Open(const std::string& path, std::string& error) {
    Close();
    path_ = path;
    std::string why;
    switch (ClassifyWriteTarget(path, &why)) {
        case WriteTarget::File: {
            if (!EnsureFolder(path, error)) return false;
            std::string temp;
            FileHandle handle = CreateTemporary(path, temp, error);
            if (!handle.Valid() || !TakeName(temp, path, error)) return false;
            handle_ = std::move(handle);
            return true;
        }
        case WriteTarget::InPlace:
            handle_ = OpenInPlace(path, error);
            return handle_.Valid();
        case WriteTarget::Refused:
            break;
    }
    error = path + ": not written: it is " + why;
    return false;
}

bool OutputFile::Write(std::string_view text, std::string& error) {
    int fault = EBADF;
    if (handle_.Valid() && WriteAll(handle_.Get(), text, true, fault)) return true;
    error = WriteFault(path_, fault);
    return false;
}

bool AppendFile::Open(const std::string& path, std::string& error) {
    Close();
    constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | kCommonFlags;
    FileHandle handle(::open(path.c_str(), flags | O_NOFOLLOW, 0644));
    if (!handle.Valid() && errno == ELOOP) {
        struct stat target {};
        const bool device =
            ::stat(path.c_str(), &target) == 0 && (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode));
        if (!device && !SystemStreamName(path)) {
            error = path + ": a symbolic link; it is not followed";
            return false;
        }
        handle = FileHandle(::open(path.c_str(), flags, 0644));
    }
    if (!handle.Valid()) {
        error = WriteFault(path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(handle.Get(), &info) != 0 ||
        !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        error = path + ": not written: it is " + Kind(info.st_mode);
        return false;
    }
    handle_ = std::move(handle);
    return true;
}

bool AppendFile::Append(std::string_view text) {
    int fault = EBADF;
    if (handle_.Valid() && WriteAll(handle_.Get(), text, false, fault)) return true;
    errno = fault;
    return false;
}

}  // namespace engine
