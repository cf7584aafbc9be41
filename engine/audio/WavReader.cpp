/*
 * Finds a WAVE file's format and data size by walking its chunks, without decoding samples.
 * ReadWavInfo needs a seekable stream, because it jumps over chunk bodies and measures the data up
 * to the stream's end, and it fills `out` only on success. ReadWavFile loads the file under a size
 * cap, parses it from memory and puts the path in front of parsing errors.
 */
#include "engine/audio/WavReader.h"

#include <array>
#include <cstring>
#include <sstream>
#include <utility>

#include "engine/core/Files.h"

namespace engine {
namespace {

// Our clips are a few hundred kilobytes at most.
constexpr size_t kMaxWavFileBytes = 64u << 20;

bool ReadBytes(std::istream& in, char* out, size_t count) {
    in.read(out, static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
}

uint16_t U16(const char* p) {
    // Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100. Going through unsigned char
    // keeps a byte of 0x80 or more from being sign-extended where char is signed.
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

uint32_t U32(const char* p) {
    return static_cast<uint32_t>(U16(p)) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}

}  // namespace

bool ReadWavInfo(std::istream& in, WavInfo& out, std::string& error) {
    // The tag "RIFF", a four-byte size that is not checked, then "WAVE".
    std::array<char, 12> riff{};
    if (!ReadBytes(in, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    WavInfo info;
    std::array<char, 8> header{};
    // Chunks can come in any order and unknown ones (LIST, fact, ...) are skipped; stop once both are seen.
    while (!(haveFormat && haveData) && ReadBytes(in, header.data(), header.size())) {
        const uint32_t size = U32(header.data() + 4);
        // RIFF pads chunks to an even length and leaves the pad byte out of the size: a size of 5
        // takes up 6 bytes. Missing it would put every later header off by one.
        const std::streamoff padded = static_cast<std::streamoff>(size) + (size & 1u);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<char, 16> fmt{};
            if (size < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) {
                error = "truncated fmt chunk";
                return false;
            }
            info.format = U16(fmt.data());
            info.channels = U16(fmt.data() + 2);
            info.sampleRate = U32(fmt.data() + 4);
            info.byteRate = U32(fmt.data() + 8);
            info.blockAlign = U16(fmt.data() + 12);
            info.bitsPerSample = U16(fmt.data() + 14);
            // A missing byte rate is worked out from the frames: 44100 per second at 4 bytes each
            // give 176400.
            if (info.byteRate == 0) info.byteRate = info.sampleRate * info.blockAlign;
            haveFormat = true;
            // The fmt chunk may be longer than the 16 bytes read; with a size of 18, the last 2
            // are skipped here.
            in.seekg(padded - static_cast<std::streamoff>(fmt.size()), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Writers that stream leave the size unset (0 or 0xFFFFFFFF): count what the file holds.
            const std::streampos start = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streamoff available = in.tellg() - start;
            const bool unset = size == 0 || size == 0xFFFFFFFFu;
            // A size larger than what is left is cut down to it: 1000 claimed with 600 bytes
            // remaining counts as 600.
            info.dataBytes = static_cast<uint32_t>(unset || size > available ? available : size);
            haveData = true;
            in.seekg(start + padded);
        } else {
            in.seekg(padded, std::ios::cur);
        }
        // A failed seek ends the walk but is not itself an error; the checks below decide by what
        // was found, so a cut-off data chunk after a good fmt chunk still counts.
        if (!in) break;
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    // The clip's length is data bytes over this rate, so without it no length could be given.
    if (info.byteRate == 0) {
        error = "fmt chunk gives no byte rate";
        return false;
    }
    out = info;
    return true;
}

bool ReadWavFile(const std::string& path, WavInfo& out, std::string& error) {
    // Read whole through the non-blocking reader: a pipe in a clip's place is refused, never waited on.
    std::string bytes;
    if (!ReadFileCapped(path, kMaxWavFileBytes, bytes, error)) return false;
    std::istringstream in(std::move(bytes), std::ios::binary);
    if (!ReadWavInfo(in, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
