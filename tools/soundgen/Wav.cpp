/*
 * Builds a whole WAV file as bytes in memory and writes it to disk in one call. EncodeWav appends
 * through the Put helpers, low byte first, so the order of its calls is the layout of the file.
 * WriteWav encodes before it opens the path, and opening replaces what was there.
 */
#include "Wav.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace soundgen {

namespace {

// WAV is little-endian whatever the host is.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Copies exactly four characters and no terminating null, so a tag must be padded to four, as
    // "fmt " is.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36 of header, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, rate);
    // At 44100 Hz this is 44100 * 1 * 16 / 8 = 88200 bytes a second.
    Put32(out, rate * kChannels * kBits / 8);
    Put16(out, kChannels * kBits / 8);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate,
              std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush brings out errors of buffered bytes, and a failed write above also leaves the
    // stream failed, so one check covers both.
    if (!file.flush()) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace soundgen
