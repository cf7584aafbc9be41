#pragma once
// Sound recipes: a named sound of a given length, built from tone segments that are mixed together.
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

enum class Waveform { Sine, Square, Triangle, Noise };

// One tone inside a sound. Times are seconds, frequencies Hz.
struct Segment {
    Waveform wave = Waveform::Sine;
    double at = 0.0;        // start, from the beginning of the sound
    double length = 0.0;    // how long it sounds
    double fromHz = 440.0;  // pitch (noise: band centre) at the start, gliding to toHz
    double toHz = 440.0;
    double volume = 0.5;    // peak amplitude, 0..1
    double attack = 0.005;  // rise from silence to the peak
    double decay = 0.0;     // fall from the peak back to silence, ending with the segment
};

struct Recipe {
    std::string name;  // also the file name, without ".wav"
    double duration = 0.0;
    std::vector<Segment> segments;
};

struct RecipeParseResult {
    bool ok = false;
    std::vector<Recipe> recipes;
    std::string error;  // "<file>: sounds[i] "name", segments[j], field "f": problem", when !ok
};

// Reads and checks a recipe document; fileName only labels the error.
RecipeParseResult ParseRecipes(std::string_view text, std::string_view fileName);

// The recipe's waveform name ("sine"...), for messages and tests.
const char* WaveformName(Waveform wave);

}  // namespace soundgen
