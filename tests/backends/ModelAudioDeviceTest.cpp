/*
 * Drives the headless audio device with simulated 60 Hz frames and checks when voices end, how
 * volumes combine and what the play log keeps. Play hands out a voice id that the later queries
 * and Stop take, and time moves just when the test calls Advance, so no sound hardware or real
 * waiting is involved.
 */
#include <gtest/gtest.h>

#include "backends/headless/ModelAudioDevice.h"

namespace engine {
namespace {

using headless::ModelAudioDevice;

// Half a second long, which is 30 frames of AdvanceFrames.
const AudioClip kClick{"Button_01", "/sounds/Button_01.wav", 0.5f};

void AdvanceFrames(ModelAudioDevice& device, int frames) {
    for (int i = 0; i < frames; ++i) device.Advance(1.f / 60.f);
}

TEST(ModelAudioDevice, OneShotPlaysForExactlyItsLength) {
    ModelAudioDevice device;
    const int voice = device.Play(kClick, 1.f, false);
    ASSERT_GT(voice, 0);
    // 29 frames are about 0.483 s, still inside the clip; the 30th reaches 0.5 s and must end the
    // voice despite rounding in the added float steps.
    AdvanceFrames(device, 29);
    EXPECT_TRUE(device.IsPlaying(voice));
    AdvanceFrames(device, 1);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST(ModelAudioDevice, LoopingVoicePlaysUntilStopped) {
    ModelAudioDevice device;
    const int loop = device.Play(kClick, 1.f, true);
    const int once = device.Play(kClick, 1.f, false);
    EXPECT_NE(loop, once);
    // 600 frames are ten seconds, twenty times the clip's length.
    AdvanceFrames(device, 600);
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_FALSE(device.IsPlaying(once));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    device.Stop(loop);  // stopping twice, or an id never handed out, is harmless
    device.Stop(12345);
}

TEST(ModelAudioDevice, MasterVolumeScalesEveryVoice) {
    ModelAudioDevice device;
    const int a = device.Play(kClick, 0.5f, true);
    // Set between the two plays, so it must reach a voice already sounding (0.5 x 0.4 = 0.2) as
    // well as a later one (1 x 0.4).
    device.SetMasterVolume(0.4f);
    const int b = device.Play(kClick, 1.f, true);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(a), 0.2f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.4f);
    device.SetVolume(b, 0.25f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.1f);
    device.SetMasterVolume(0.f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(a), 0.f);
    EXPECT_TRUE(device.IsPlaying(a));  // muted, not stopped
    // Values above 1 are clamped to 1.
    device.SetMasterVolume(3.f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.f);
    device.Stop(b);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.f);
}

TEST(ModelAudioDevice, LogRecordsEveryPlay) {
    ModelAudioDevice device;
    device.SetMasterVolume(0.5f);
    device.Play(kClick, 0.8f, false);
    AdvanceFrames(device, 60);
    device.Play(AudioClip{"Cash_Appear", "cash.wav", 1.f}, 1.f, true);
    // The log outlives the voices: the first click ended after 30 of the 60 frames and is still
    // listed. It keeps the requested volume and the master volume side by side, not their product.
    ASSERT_EQ(device.Played().size(), 2u);
    EXPECT_EQ(device.Played()[0].clip, "Button_01");
    EXPECT_FLOAT_EQ(device.Played()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(device.Played()[0].masterVolume, 0.5f);
    EXPECT_TRUE(device.Played()[1].loop);
    // 60 added steps of 1/60 s come near 1 but not exactly to it, hence the tolerance.
    EXPECT_NEAR(device.Played()[1].startTime, 1.0, 1e-5);
    EXPECT_EQ(device.PlayCount("Button_01"), 1);
    device.ClearLog();
    EXPECT_TRUE(device.Played().empty());
}

}  // namespace
}  // namespace engine
