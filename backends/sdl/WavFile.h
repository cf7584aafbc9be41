#pragma once
// Length of a WAV file from its header, so that clips get their `length` without decoding them.
#include <string>

namespace engine::sdl {

// Seconds of sound in the WAV file at `path`: data bytes over the byte rate. 0 with a log line when the file
// is missing or is not a readable RIFF/WAVE file.
float WavLengthSeconds(const std::string& path);

}  // namespace engine::sdl
