#pragma once
// ALSA prints its own complaints to stderr while SDL probes for a sound card (eight lines on a machine
// without one). SDL reports the failure through its own error, which the audio device logs, so those
// lines add nothing unless the terminal is showing everything.

namespace engine::sdl {

// Unless the terminal shows every log line, sends ALSA's messages nowhere. Harmless without ALSA.
void QuietenAlsaUnlessVerbose();

}  // namespace engine::sdl
