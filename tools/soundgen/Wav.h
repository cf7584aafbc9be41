#pragma once
// 16-bit mono PCM WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The bytes of a canonical 44-byte-header WAV file holding these samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes the file; on failure returns false and says why in error.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace soundgen
