#pragma once
// The header of a RIFF/WAVE file: enough to know a clip's format and length without decoding it.
#include <cstdint>
#include <istream>
#include <string>

namespace engine {

struct WavInfo {
    uint16_t format = 0;  // 1 = PCM, 3 = float, 0xFFFE = extensible
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0;
    // Seconds of sound: data bytes over the byte rate.
    float Length() const {
        return byteRate > 0 ? static_cast<float>(static_cast<double>(dataBytes) / byteRate) : 0.f;
    }
};

// Reads the RIFF, fmt and data chunks from a stream; false with the fault in `error` (does not log).
bool ReadWavInfo(std::istream& in, WavInfo& out, std::string& error);
// The same from a file; the error names the file.
bool ReadWavFile(const std::string& path, WavInfo& out, std::string& error);

}  // namespace engine
