/*
 * Walks a WAV file's chunks to work out its playing time without reading the samples. The byte
 * rate from the fmt chunk is kept until the data chunk is reached, and the data size divided by it
 * is the result, so fmt has to come first. Failures go through one helper that logs the reason and
 * returns 0.
 */
#include "backends/sdl/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

float Fail(const std::string& path, const char* why) {
    Log::Warning("wav: '" + path + "': " + why);
    return 0.f;
}

}  // namespace

float WavLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot open");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return Fail(path, "not a RIFF/WAVE file");
    }
    uint32_t byteRate = 0;
    uint64_t position = 12;
    unsigned char header[8];
    // The position counts bytes up to the end of the current header. With a 16-byte fmt chunk
    // directly before data it goes 12, 20, 36, 44; 88200 data bytes at 176400 bytes a second then
    // give 0.5 seconds.
    while (in.read(reinterpret_cast<char*>(header), sizeof header)) {
        position += sizeof header;
        const uint32_t size = ReadLe32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
                return Fail(path, "truncated fmt chunk");
            }
            byteRate = ReadLe32(fmt + 8);
            // Seeks from the chunk's start, as fmt may be longer than the 16 bytes read. An
            // odd-sized chunk is followed by a pad byte, so size 17 moves on by 18.
            in.seekg(static_cast<std::streamoff>(position + size + (size & 1u)));
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (byteRate == 0) return Fail(path, "data chunk before a valid fmt chunk");
            // Streamed files leave the size open (0 or all ones): the data then runs to the end of the file.
            const uint64_t available = fileSize - position;
            // A stated size beyond the end of the file is cut to what is there: 100000 stated with
            // 40000 left counts as 40000.
            const uint64_t bytes =
                size == 0 || size == 0xffffffffu ? available : std::min<uint64_t>(size, available);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        } else {
            in.seekg(static_cast<std::streamoff>(position + size + (size & 1u)));
        }
        position += size + (size & 1u);
    }
    return Fail(path, byteRate == 0 ? "no fmt chunk" : "no data chunk");
}

}  // namespace engine::sdl
