/*
 * Tests sound at two levels. The first tests use the model device directly: it plays nothing
 * audible but tracks voices, volumes and elapsed time, and logs each play. The fixture tests then
 * put such a device into the runtime and check how source components start and stop voices on it.
 * Time moves only when the device is advanced, by hand or by a runtime frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ModelAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::kFrame;
using engine::testing::RunFrames;

struct LengthCase {
    float length;
    float delta;
    int lastPlayingFrame;  // still playing after this many advances, stopped after one more
};

TEST(ModelAudioDeviceTest, VoicePlaysForExactlyTheClipLength) {
    // The last playing step is one less than length divided by delta, rounded up: 0.5 s at 60
    // frames per second ends on step 30, and 0.25 s at 0.1 s per step ends on step 3, so it still
    // plays after 2.
    const LengthCase cases[] = {{0.5f, kFrame, 29}, {1.f, 1.f / 30.f, 29}, {0.25f, 0.1f, 2}, {2.f, 0.5f, 3}};
    for (const LengthCase& c : cases) {
        ModelAudioDevice device;
        const int voice = device.Play(AudioClip{"c", "", c.length}, 1.f, false);
        ASSERT_GT(voice, 0);
        for (int i = 0; i < c.lastPlayingFrame; ++i) device.Advance(c.delta);
        EXPECT_TRUE(device.IsPlaying(voice)) << c.length << " / " << c.delta;
        device.Advance(c.delta);
        EXPECT_FALSE(device.IsPlaying(voice)) << c.length << " / " << c.delta;
        EXPECT_EQ(device.PlayingCount(), 0u);
    }
}

TEST(ModelAudioDeviceTest, LoopsUntilStoppedAndZeroLengthIsOverAtOnce) {
    ModelAudioDevice device;
    const int loop = device.Play(AudioClip{"music", "", 0.5f}, 0.4f, true);
    // A clip with no length still gets a valid id and counts as played, but is never seen playing.
    const int blip = device.Play(AudioClip{"blip", "", 0.f}, 1.f, false);
    const int once = device.Play(AudioClip{"once", "", 0.5f}, 1.f, false);
    EXPECT_GT(blip, 0);
    EXPECT_NE(loop, once);
    EXPECT_FALSE(device.IsPlaying(blip));
    // Ten seconds, or twenty passes of the 0.5 s loop.
    for (int i = 0; i < 600; ++i) device.Advance(kFrame);
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_FLOAT_EQ(device.VoiceVolume(loop), 0.4f);
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    device.Stop(loop);  // stopping twice, or an id never handed out, is harmless
    device.Stop(12345);
    // Ids start at 1, so 0 can stand for no voice.
    EXPECT_FALSE(device.IsPlaying(0));
    EXPECT_EQ(device.PlayCount(), 3u);
    EXPECT_EQ(device.LastClipName(), "once");
}

// The audible level is the voice's own volume times the master: 0.5 * 0.4 = 0.2, and 0.25 * 0.4 =
// 0.1. The master applies to voices started before and after it was set, is capped at 1, and a
// stopped voice reports 0.
TEST(ModelAudioDeviceTest, MasterVolumeScalesEveryVoice) {
    ModelAudioDevice device;
    const AudioClip music{"music", "", 0.5f};
    const int a = device.Play(music, 0.5f, true);
    device.SetMasterVolume(0.4f);
    const int b = device.Play(music, 1.f, true);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(a), 0.2f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.4f);
    device.SetVolume(b, 0.25f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.1f);
    device.SetMasterVolume(0.f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(a), 0.f);
    EXPECT_TRUE(device.IsPlaying(a));  // muted, not stopped
    device.SetMasterVolume(3.f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.f);
    device.Stop(b);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(b), 0.f);
}

TEST(ModelAudioDeviceTest, LogRecordsEachPlayAndKeepsOnlyTheLatest) {
    ModelAudioDevice device;
    device.SetMasterVolume(0.5f);
    device.Play(AudioClip{"Button_01", "/sounds/Button_01.wav", 0.5f}, 0.8f, false);
    for (int i = 0; i < 60; ++i) device.Advance(kFrame);
    const int cash = device.Play(AudioClip{"Cash_Appear", "cash.wav", 1.f}, 1.f, true);
    ASSERT_EQ(device.Played().size(), 2u);
    const PlayedSound& first = device.Played()[0];
    EXPECT_EQ(first.clip, "Button_01");
    EXPECT_EQ(first.file, "/sounds/Button_01.wav");
    // The log keeps the voice volume and the master volume apart, as they were when the sound
    // started, not their product.
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FLOAT_EQ(first.masterVolume, 0.5f);
    EXPECT_EQ(device.Played()[1].voice, cash);
    EXPECT_TRUE(device.Played()[1].loop);
    // Sixty frames were advanced between the two plays, so the second starts at about 1 s on the
    // device's own clock.
    EXPECT_NEAR(device.Played()[1].startTime, 1.0, 1e-5);
    EXPECT_NEAR(device.Elapsed(), 1.0, 1e-5);
    EXPECT_EQ(device.PlayCount("Button_01"), 1);
    // Clearing also resets the running count and the last clip name, not just the list.
    device.ClearLog();
    EXPECT_TRUE(device.Played().empty());
    EXPECT_EQ(device.PlayCount(), 0u);
    EXPECT_EQ(device.LastClipName(), "");

    // A long session: the log holds the latest plays, the count goes on.
    const AudioClip blip{"blip", "", 0.f};
    const AudioClip last{"last", "", 0.f};
    for (size_t i = 0; i < ModelAudioDevice::kPlayLogLimit; ++i) device.Play(blip, 1.f, false);
    device.Play(last, 1.f, false);
    EXPECT_EQ(device.Played().size(), ModelAudioDevice::kPlayLogLimit);
    EXPECT_EQ(device.PlayCount(), ModelAudioDevice::kPlayLogLimit + 1);
    // The per-name count reads only what the log still holds. The final play pushed out the oldest
    // blip, leaving one less than the limit, while the overall count includes it.
    EXPECT_EQ(device.PlayCount("blip"), static_cast<int>(ModelAudioDevice::kPlayLogLimit) - 1);
    EXPECT_EQ(device.Played().back().clip, "last");
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ModelAudioDevice>();
        // The runtime takes ownership on the next line; this raw pointer is kept for inspection
        // and is good only while that device stays installed.
        device = owned.get();
        rt.Audio().SetDevice(std::move(owned));
    }
    // Builds an object whose source has its clip before it wakes, as scene builders do.
    AudioSource& MakeSource(bool playOnAwake, bool loop = false) {
        // Waking happens when this scope closes on return, so a source with playOnAwake is already
        // playing when the caller gets it.
        BuildScope build(rt);
        SceneObject& obj = SceneObject::Create("Speaker");
        AudioSource& source = obj.AddComponent<AudioSource>();
        source.clip = &clip;
        source.playOnAwake = playOnAwake;
        source.loop = loop;
        return source;
    }

    Runtime rt;
    ModelAudioDevice* device = nullptr;
    AudioClip clip{"Button_01", "", 0.5f};
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
    AudioSource& source = MakeSource(true);
    EXPECT_TRUE(source.IsPlaying());
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->PlayingCount(), 0u);
    source.Object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // One play per activation: the first when the object woke, the second when it was switched
    // back on.
    EXPECT_EQ(device->PlayCount(), 2u);

    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());

    AudioSource& quiet = MakeSource(false);
    EXPECT_FALSE(quiet.IsPlaying());
    quiet.Play();
    EXPECT_TRUE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingEndsWithTheClipUnlessLooping) {
    AudioSource& once = MakeSource(true);
    AudioSource& looped = MakeSource(true, true);
    // The clip lasts 0.5 s, which is 30 frames, so 29 leave it one short of its end.
    RunFrames(rt, 29);
    EXPECT_TRUE(once.IsPlaying());
    rt.Frame(kFrame);
    EXPECT_FALSE(once.IsPlaying());
    RunFrames(rt, 120);
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyStopsItsVoices) {
    AudioSource& source = MakeSource(true, true);
    const AudioClip shot{"Cash_Appear", "", 3.f};
    // The shot is 3 s long and the clip loops, so neither voice could end by itself in the single
    // frame below.
    source.PlayOneShot(&shot);
    EXPECT_EQ(device->PlayingCount(), 2u);
    Destroy(&source.Object());
    rt.Frame(kFrame);
    EXPECT_EQ(device->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapScaleVolumeAndStopWithTheSource) {
    AudioSource& source = MakeSource(false);
    source.volume = 0.5f;
    const AudioClip shot{"SFX_CupCollected", "", 1.f};
    source.PlayOneShot(&shot, 0.5f);
    // The scale given to the call multiplies the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device->LastVolume(), 0.25f);
    source.PlayOneShot(&shot, 1.f);
    EXPECT_FLOAT_EQ(device->LastVolume(), 0.5f);
    // A null clip is ignored: the play count below stays at 2.
    source.PlayOneShot(nullptr);
    // Play has not been called yet; running one-shots alone make the source count as playing.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device->PlayingCount(), 2u);
    EXPECT_EQ(device->PlayCount(), 2u);

    source.Play();
    const int clipVoice = 3;  // the device numbers voices from 1 in play order
    ASSERT_TRUE(device->IsPlaying(clipVoice));
    // Changes the voice that is already sounding, not just the next one to start.
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(device->VoiceVolume(clipVoice), 0.8f);
    EXPECT_EQ(device->PlayingCount(), 3u);
    // Ends all three voices, the two one-shots as well as the clip's own.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayWithoutClipIsLoggedAndSilent) {
    AudioSource& source = MakeSource(false);
    source.clip = nullptr;
    Log::SetConsole(false);
    ScopedLogCapture log;
    source.Play();
    Log::SetConsole(true);
    EXPECT_FALSE(source.IsPlaying());
    // The message names the object's path, so the faulty source can be found in the scene.
    EXPECT_TRUE(log.Contains("/Speaker")) << log.Text();
}

TEST_F(AudioSourceTest, ListenerVolumeIsTheMasterVolumeAndSurvivesADeviceChange) {
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
    EXPECT_FLOAT_EQ(device->MasterVolume(), 0.3f);
    // Values above 1 are clamped, just as on the device itself.
    AudioListener::SetVolume(7.f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.f);
    AudioListener::SetVolume(0.f);

    AudioSource& source = MakeSource(true, true);
    ASSERT_TRUE(source.IsPlaying());
    auto next = std::make_unique<ModelAudioDevice>();
    // Taken before the move, after which the unique pointer is empty.
    ModelAudioDevice* second = next.get();
    rt.Audio().SetDevice(std::move(next));
    // The listener volume is kept outside the device and applied to each new one, so silence set
    // earlier still holds.
    EXPECT_FLOAT_EQ(second->MasterVolume(), 0.f);
    // Voice ids of the old device mean nothing on the new one.
    second->Play(clip, 1.f, true);
    EXPECT_FALSE(source.IsPlaying());

    // Passing null is a request for the default device, not for none, and the volume of 0 carries
    // over to it as well.
    rt.Audio().SetDevice(nullptr);  // back to the built-in device
    EXPECT_NE(dynamic_cast<ModelAudioDevice*>(&rt.Audio().Device()), nullptr);
    EXPECT_FLOAT_EQ(rt.Audio().Device().MasterVolume(), 0.f);
}

}  // namespace
}  // namespace engine
