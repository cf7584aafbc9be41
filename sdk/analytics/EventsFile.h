#pragma once
// The analytics events file, which lives beside the player's profile by default: lines are appended to
// it, and it never grows past a cap (it becomes <path>.1, replacing the older one, and a fresh file
// starts), so the events take at most two caps of the disk; while the disk has less free than a reserve
// nothing is written, so that the profile always has room. A device or pipe is written as it is.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Files.h"

namespace sdk::analytics {

struct EventsFileLimits {
    uint64_t maxBytes = 8u << 20;       // a file that would grow past this is rotated first
    uint64_t reserveBytes = 32u << 20;  // free space on the disk below which nothing is written
};

class EventsFile {
public:
    enum class Outcome {
        Written,
        Held,    // not written: the disk is low, or the file could not be rotated (said once, in the log)
        Failed,  // not written: the write itself failed (errno says why)
    };

    // False with `error` naming the path when it cannot be opened (see engine::AppendFile).
    bool Open(const std::string& path, EventsFileLimits limits, std::string& error);
    bool IsOpen() const { return file_.IsOpen(); }
    // Appends one whole line (with its line break).
    Outcome Append(std::string_view line);

private:
    bool Rotate();
    bool RoomOnDisk();

    std::string path_;
    EventsFileLimits limits_;
    engine::AppendFile file_;
    bool regular_ = false;    // only a regular file is rotated and counted against the disk
    bool stopped_ = false;    // rotation failed: the file is left as it is for the rest of the run
    bool low_ = false;        // the disk was below the reserve at the last look
    uint64_t size_ = 0;       // bytes in the file now
    uint64_t untilLook_ = 0;  // bytes (or, while low, lines) before the next look at the free space
};

}  // namespace sdk::analytics
