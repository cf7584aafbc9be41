// voicegen --lines FILE --out DIR --cache DIR --synthesiser PROGRAM --voice VOICE --speed WPM --rate RATE
// Speaks a language's lines (a file the build writes from its catalogue: "<hash>\t<key>\t<text>" a line)
// into DIR/<key>.wav, trimmed of silence and at RATE samples a second; clips already in the cache are
// copied, not spoken again.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Speak.h"

namespace {

bool ReadNumber(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != 0 || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

int Usage(const char* fault) {
    std::fprintf(stderr,
                 "voicegen: %s\nusage: voicegen --lines FILE --out DIR --cache DIR --synthesiser PROGRAM "
                 "--voice VOICE --speed WPM --rate RATE\n",
                 fault);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> flags;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage((std::string(argv[i]) + " needs a value").c_str());
        flags[argv[i]] = argv[i + 1];
    }
    for (const char* flag : {"--lines", "--out", "--cache", "--synthesiser", "--voice", "--speed", "--rate"})
        if (!flags.contains(flag)) return Usage((std::string(flag) + " is missing").c_str());
    if (flags.size() != 7) return Usage("an unknown flag");
    voicegen::SpeakOptions options;
    options.synthesiser = flags["--synthesiser"];
    options.voice = flags["--voice"];
    options.cacheDir = flags["--cache"];
    options.outDir = flags["--out"];
    if (!ReadNumber(flags["--speed"], 80, 450, options.speed))
        return Usage("--speed is not a number of words a minute from 80 to 450");
    if (!ReadNumber(flags["--rate"], 8000, 48000, options.rate))
        return Usage("--rate is not a rate from 8000 to 48000");

    const std::string& linesPath = flags["--lines"];
    std::ifstream in(linesPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "voicegen: %s: cannot be read\n", linesPath.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<voicegen::Line> lines;
    std::string error;
    if (!voicegen::ParseLines(text, lines, error)) {
        std::fprintf(stderr, "voicegen: %s: %s\n", linesPath.c_str(), error.c_str());
        return 1;
    }
    int spoken = 0;
    if (!voicegen::SpeakLines(lines, options, spoken, error)) {
        std::fprintf(stderr, "voicegen: %s: %s\n", linesPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
