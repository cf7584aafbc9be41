/*
 * Checks voice playback and mixing against SDL's dummy driver, so no sound card is needed. Each
 * test opens its own device and skips itself when that fails. Voice ids tie the calls together:
 * Play returns one, and Stop, SetVolume and IsPlaying take it. The first two tests look at ids and
 * logging on a started device; the last opens it unstarted and pulls the samples out itself, so it
 * can compare particular frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BackendTestFiles.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL's dummy output mixes without sound hardware.
std::unique_ptr<sdl::SdlAudioDevice> OpenDummy(bool start = true) {
    // Set before Open, because SDL reads the variable when its audio subsystem starts; the 1
    // overwrites a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::SdlAudioOptions options;
    options.start = start;
    return sdl::SdlAudioDevice::Open(options);
}

// Output samples of one mix call (stereo, 16-bit).
std::vector<int16_t> MixFrames(sdl::SdlAudioDevice& device, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    // Mix counts in bytes: 150 frames are 300 samples, so 600 bytes.
    device.Mix(reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size() * sizeof(int16_t)));
    return out;
}

TEST(SdlAudioDevice, PlaysAndStopsVoicesOfLoadedClips) {
    auto device = OpenDummy();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    // Five seconds of tone, so neither voice runs out by itself while the started device is
    // mixing.
    const AudioClip tone{"tone", testing::WriteWav("tone.wav", 44100, 1, 44100 * 5), 5.f};
    const int a = device->Play(tone, 1.f, true);
    const int b = device->Play(tone, 0.5f, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    // A new voice on the freed channel does not revive the old id.
    const int c = device->Play(tone, 1.f, false);
    EXPECT_NE(c, a);
    EXPECT_FALSE(device->IsPlaying(a));
    // Stopping by the stale id must leave the newer voice alone.
    device->Stop(a);
    EXPECT_TRUE(device->IsPlaying(c));
    device->SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(device->MasterVolume(), 0.25f);
}

TEST(SdlAudioDevice, MissingClipIsLoggedOnceAndGivesNoVoice) {
    auto device = OpenDummy();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    const AudioClip missing{"ghost", (testing::ScratchDir() / "ghost.wav").string(), 1.f};
    // Spans both Play calls, so a count of 1 shows that the second failure added no line.
    ScopedLogCapture log;
    EXPECT_EQ(device->Play(missing, 1.f, false), 0);
    EXPECT_EQ(device->Play(missing, 1.f, false), 0);
    EXPECT_EQ(testing::LinesMentioning(log.Text(), "ghost.wav"), 1) << log.Text();
}

// Voices add up at their own volume times the master volume, a clip played once ends and frees its
// voice, a looped one wraps, and a clip of another rate and channel count is converted on loading.
TEST(SdlAudioDevice, MixesVoicesAtTheirVolumesUntilTheirClipsEnd) {
    auto device = OpenDummy(false);
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    const AudioClip shortTone{"short", testing::WriteWav("short.wav", 44100, 2, 100, false, 1000), 0.f};
    const AudioClip longTone{"long", testing::WriteWav("long.wav", 44100, 2, 4410, false, 2000), 0.f};
    const int once = device->Play(shortTone, 1.f, false);
    const int looped = device->Play(shortTone, 0.5f, true);
    const int quiet = device->Play(longTone, 0.25f, false);
    ASSERT_GT(once, 0);
    std::vector<int16_t> out = MixFrames(*device, 150);
    // 1000 at full volume, 1000 at 0.5 and 2000 at 0.25 add up to 2000; the 8 leaves room for
    // rounding.
    EXPECT_NEAR(out[0], 1000 + 500 + 500, 8);
    // Right sample of frame 99, the last frame of the 100-frame clip.
    EXPECT_NEAR(out[2 * 99 + 1], 1000 + 500 + 500, 8);
    EXPECT_NEAR(out[2 * 120], 500 + 500, 8) << "the single play has ended, the loop goes on";
    EXPECT_FALSE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(looped));

    device->Stop(looped);
    device->SetMasterVolume(0.5f);
    out = MixFrames(*device, 10);
    // 2000 x 0.25 x the master's 0.5; the long clip is only 150 frames in, so it still sounds.
    EXPECT_NEAR(out[0], 250, 8);
    device->SetVolume(quiet, 0.f);
    out = MixFrames(*device, 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_TRUE(device->IsPlaying(quiet)) << "a silent voice still plays";

    const AudioClip mono{"mono", testing::WriteWav("mono.wav", 22050, 1, 100, false, 1000), 0.f};
    device->Stop(quiet);
    device->SetMasterVolume(1.f);
    ASSERT_GT(device->Play(mono, 1.f, false), 0);
    out = MixFrames(*device, 150);
    EXPECT_NEAR(out[0], 1000, 40) << "left";
    EXPECT_NEAR(out[1], 1000, 40) << "right";
    EXPECT_NEAR(out[2 * 150 - 1], 1000, 40) << "100 frames at half the rate last 200 at the output's";
}

}  // namespace
}  // namespace engine
