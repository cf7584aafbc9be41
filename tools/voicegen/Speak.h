#pragma once
// A language's lines spoken into clips, each line once: a clip is kept in a cache folder under a hash of
// all that makes it (synthesiser, voice, speed, rate, trimming, text), which the build computes, so that
// only new or changed lines are spoken and every preset's build shares the work.
#include <string>
#include <vector>

namespace voicegen {

struct Line {
    std::string hash;  // names the cached clip
    std::string key;   // names the clip in the output folder
    std::string text;  // what is spoken
};

struct SpeakOptions {
    std::string synthesiser;  // an espeak-ng program
    std::string voice;        // its -v
    int speed = 140;          // its -s, words a minute
    int rate = 16000;         // samples a second of the clips made
    std::string cacheDir;
    std::string outDir;
};

// Reads a lines file: one clip a line, "<hash>\t<key>\t<text>", the hash 40 hex digits and the key a file
// name of letters, digits, '.', '_' and '-'. False with the fault (and its line number) in `error`.
bool ParseLines(const std::string& text, std::vector<Line>& lines, std::string& error);

// Makes outDir/<key>.wav for every line, from the cache or spoken, trimmed and resampled into it, and
// removes the other clips of outDir (lines no longer in the catalogue). How many lines were spoken goes
// to `spoken`. False with the fault, naming the key, in `error`.
bool SpeakLines(const std::vector<Line>& lines, const SpeakOptions& options, int& spoken, std::string& error);

}  // namespace voicegen
