/*
 * Appends event lines to one file while keeping the file under its cap and the disk above its
 * reserve. Open comes first: it notes the file's kind and size and clears the state left by an
 * earlier file. Append then asks RoomOnDisk, calls Rotate when the line would pass the cap, and
 * writes. A failed rotation sets stopped_, after which lines are held until Open is called again.
 */
#include "sdk/analytics/EventsFile.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace sdk::analytics {
namespace {

// How often the free space is asked: after this many bytes written, or while the disk is low, after
// this many lines held back.
constexpr uint64_t kLookEveryBytes = 64u << 10;
constexpr uint64_t kLookEveryHeldLines = 64;

// Megabytes are rounded down, so 1.5 MB reads as "1 MB".
std::string SizeText(uint64_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

bool EventsFile::Open(const std::string& path, EventsFileLimits limits, std::string& error) {
    path_ = path;
    limits_ = limits;
    if (!file_.Open(path, error)) return false;
    struct stat info {};
    regular_ = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    size_ = regular_ ? static_cast<uint64_t>(info.st_size) : 0;
    stopped_ = low_ = false;
    // Zero makes the first Append to a regular file look at the disk at once.
    untilLook_ = 0;
    return true;
}

EventsFile::Outcome EventsFile::Append(std::string_view line) {
    if (!file_.IsOpen() || stopped_) return Outcome::Held;
    if (regular_) {
        if (!RoomOnDisk()) return Outcome::Held;
        // An empty file takes a line of any length, since rotating it would gain nothing. With the
        // default cap of 8388608, a file of 8388600 bytes is rotated before a line of 20, and the
        // fresh file then holds 20 bytes.
        if (size_ > 0 && size_ + line.size() > limits_.maxBytes && !Rotate()) return Outcome::Held;
    }
    if (!file_.Append(line)) return Outcome::Failed;
    size_ += line.size();
    // The counter is unsigned, so it stops at zero: 100 left and a line of 150 gives 0, and the
    // next Append looks at the disk again.
    untilLook_ = untilLook_ > line.size() ? untilLook_ - line.size() : 0;
    return Outcome::Written;
}

bool EventsFile::Rotate() {
    const std::string older = path_ + ".1";
    file_.Close();
    std::string error;
    if (std::rename(path_.c_str(), older.c_str()) != 0) {
        engine::Log::Error("analytics: the events file " + path_ + " cannot be moved to " + older + " (" +
                           std::strerror(errno) + "); no more events are written to it in this run");
        stopped_ = true;
        return false;
    }
    if (!file_.Open(path_, error)) {
        engine::Log::Error("analytics: after moving the events file to " + older + ", " + error +
                           "; no more events are written in this run");
        stopped_ = true;
        return false;
    }
    engine::Log::Info("analytics: the events file reached " + SizeText(limits_.maxBytes) + "; moved to " +
                      older + " and started afresh");
    size_ = 0;
    return true;
}

bool EventsFile::RoomOnDisk() {
    if (untilLook_ > 0) {
        // While the disk is low no bytes are written that could lower the counter, so each held
        // line takes one off instead.
        if (low_) --untilLook_;
        return !low_;
    }
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (folder.empty()) folder = ".";
    struct statvfs disk {};
    // A disk that cannot be asked is taken to have room: the write itself says when it has none.
    const bool low = ::statvfs(folder.c_str(), &disk) == 0 &&
                     static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < limits_.reserveBytes;
    if (low != low_) {
        if (low) {
            engine::Log::Warning("analytics: the disk holding " + path_ + " has less than " +
                                 SizeText(limits_.reserveBytes) +
                                 " free; events are not written to it until there is room, so that the "
                                 "player's progress can still be saved");
        } else {
            engine::Log::Info("analytics: the disk holding " + path_ + " has room again; events are written");
        }
    }
    low_ = low;
    untilLook_ = low_ ? kLookEveryHeldLines : kLookEveryBytes;
    return !low_;
}

}  // namespace sdk::analytics
