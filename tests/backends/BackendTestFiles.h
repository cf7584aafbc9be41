#pragma once
// Files that backend tests generate for themselves: a scratch folder, SVG squares, WAV tones.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh folder per test program, removed by nobody: the system's temp cleaner owns it.
inline std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("pairlink-backend-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

inline std::string WriteText(const std::string& name, const std::string& text) {
    const auto path = ScratchDir() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Lines of a log capture that mention `needle`.
inline int LinesMentioning(const std::string& text, const std::string& needle) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(needle) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// A square SVG filled with one colour, e.g. "#0000ff".
inline std::string WriteSolidSvg(const std::string& name, const std::string& fill) {
    return WriteText(
        name,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
        "<rect width=\"10\" height=\"10\" fill=\"" +
            fill + "\"/></svg>");
}

// A 16-bit PCM WAV of `frames` sample frames, every sample at `level` (0: silent).
inline std::string WriteWav(const std::string& name, uint32_t sampleRate, uint16_t channels, uint32_t frames,
                            bool withListChunk = false, int16_t level = 0) {
    std::vector<unsigned char> bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const uint32_t dataBytes = frames * channels * 2;
    tag("RIFF");
    put32(0);  // patched below
    tag("WAVE");
    if (withListChunk) {  // an odd-sized chunk before fmt, padded to even
        tag("LIST");
        put32(3);
        bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    }
    tag("fmt ");
    put32(16);
    put16(1);
    put16(channels);
    put32(sampleRate);
    put32(sampleRate * channels * 2);
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (uint32_t i = 0; i < dataBytes / 2; ++i) put16(static_cast<uint16_t>(level));
    const uint32_t riffSize = static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(riffSize >> (8 * i));
    const auto path = ScratchDir() / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace engine::testing
