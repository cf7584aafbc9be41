// voicegen IN.wav OUT.wav RATE: the synthesiser's clip with its silence trimmed, at RATE samples a second.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Clip.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: voicegen IN.wav OUT.wav RATE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    voicegen::Clip clip;
    std::string error;
    if (!in.good() && !in.eof()) error = "cannot be read";
    if (!error.empty() || !voicegen::DecodeWav(bytes, clip, error)) {
        std::fprintf(stderr, "voicegen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    char* end = nullptr;
    const long rate = std::strtol(argv[3], &end, 10);
    if (end == argv[3] || *end != 0 || rate < 8000 || rate > 48000) {
        std::fprintf(stderr, "voicegen: RATE %s is not a rate from 8000 to 48000\n", argv[3]);
        return 2;
    }
    const voicegen::Clip small = voicegen::Resample(voicegen::TrimSilence(clip), static_cast<int>(rate));
    if (!soundgen::WriteWav(argv[2], small.samples, small.sampleRate, error)) {
        std::fprintf(stderr, "voicegen: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
