#include <gtest/gtest.h>

#include <cstdlib>

#include "BackendTestFiles.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL's dummy output mixes without sound hardware.
std::unique_ptr<sdl::SdlAudioDevice> OpenDummy() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return sdl::SdlAudioDevice::Open();
}

TEST(SdlAudioDevice, PlaysAndStopsVoicesOfLoadedClips) {
    auto device = OpenDummy();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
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
    device->Stop(a);
    EXPECT_TRUE(device->IsPlaying(c));
    device->SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(device->MasterVolume(), 0.25f);
}

TEST(SdlAudioDevice, MissingClipIsLoggedOnceAndGivesNoVoice) {
    auto device = OpenDummy();
    if (!device) GTEST_SKIP() << "no SDL audio output here";
    const AudioClip missing{"ghost", (testing::ScratchDir() / "ghost.wav").string(), 1.f};
    ScopedLogCapture log;
    EXPECT_EQ(device->Play(missing, 1.f, false), 0);
    EXPECT_EQ(device->Play(missing, 1.f, false), 0);
    EXPECT_EQ(testing::LinesMentioning(log.Text(), "ghost.wav"), 1) << log.Text();
}

}  // namespace
}  // namespace engine
