/*
 * Runs an AudioManager inside a real Runtime whose audio device is a model, so plays can be
 * counted and time moves only when a test asks for frames. Clips come from two places: three held
 * by the fixture and handed to the manager, and silent WAV files written to a temporary sound
 * folder. The tests follow a request from clip lookup through the pool of sources to the frame
 * that frees or trims a source. Pool changes are checked after frames have run, because finished
 * sources are dealt with there and not at the moment a sound ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ModelAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextCatalogue.h"
#include "support/Frames.h"

namespace {

using engine::testing::RunFrames;

// A silent 16-bit mono WAV of `seconds` at 8 kHz.
void WriteWav(const std::filesystem::path& path, float seconds) {
    std::filesystem::create_directories(path.parent_path());
    // The product is cut to whole samples, and each sample takes two bytes: 0.1 s gives 800
    // samples and 1600 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes in the machine's own order, and WAV wants the low byte first,
    // so the file is valid on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(std::string(bytes, '\0').data(), bytes);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        soundDir = std::filesystem::temp_directory_path() / ("pairlink-device-" + std::to_string(getpid()));
        WriteWav(soundDir / "AudioClip" / "Cash_Appear.wav", 0.1f);
        rt.Assets().SetSoundFolder(soundDir.string());
        // Points into rt, so it is good only while the fixture lives. The cast gives null if the
        // runtime uses another kind of device, and the assertion then ends the test before
        // anything reads it.
        device = dynamic_cast<engine::ModelAudioDevice*>(&rt.Audio().Device());
        ASSERT_NE(device, nullptr);
    }
    // The clips are assigned while the build scope is still open. Awake has already run when this
    // returns, with no frame needed: the first test reads its log line straight away.
    AudioManager& MakeManager() {
        engine::BuildScope build(rt);
        engine::SceneObject& object = engine::SceneObject::Create("AudioManager");
        AudioManager& manager = object.AddComponent<AudioManager>();
        manager.audioClips = {&button, &cup, &music};
        return manager;
    }
    // Counts by the enabled flag, not by whether sound is coming out. A stopped source therefore
    // still counts until a frame has dealt with it.
    size_t BusySources(const AudioManager& m) const {
        size_t busy = 0;
        for (const engine::AudioSource* s : m.audioSourceList) busy += s->Enabled() ? 1 : 0;
        return busy;
    }
    void Frames(int count) { RunFrames(rt, count); }

    std::filesystem::path soundDir;
    engine::Runtime rt;
    engine::ModelAudioDevice* device = nullptr;
    engine::AudioClip button{"Button_01", "", 0.1f};
    engine::AudioClip cup{"SFX_CupCollected", "", 0.5f};
    engine::AudioClip music{"Loop", "", 1.f};
};

TEST_F(AudioManagerTest, ClipLookupLogsExactlyWhatItMisses) {
    engine::ScopedLogCapture wake;
    AudioManager& manager = MakeManager();
    EXPECT_TRUE(wake.Contains("[AudioManager] Awake"));
    EXPECT_EQ(AudioManager::Instance, &manager);
    Frames(1);
    struct Case {
        const char* name;
        const char* path;
        std::vector<std::string> lines;  // in order
        bool plays;
    };
    // The rows share one manager and their order matters: the third expects no log lines only
    // because the second has already loaded the same clip.
    const Case cases[] = {
        {"Button_01", "AudioClip", {}, true},
        {"Cash_Appear", "AudioClip", {"<color=blue> 未序列化该音效 </color>Cash_Appear"}, true},
        {"Cash_Appear", "AudioClip", {}, true},  // cached from the resource folder
        {"Nowhere",
         "AudioClip",
         {"<color=blue> 未序列化该音效 </color>Nowhere", "<color=red> Resources加载失败 </color>Nowhere"},
         false},
        {"Unknown",
         "",
         {"<color=blue> 未序列化该音效 </color>Unknown", "<color=blue> Resources路径为空 </color>Unknown"},
         false},
    };
    for (const Case& c : cases) {
        manager.clipResourcePath = c.path;
        const uint64_t before = device->PlayCount();
        std::vector<std::string> lines;
        // Installed around PlaySound alone, so lines logged by PlaySoundLoop below are not
        // counted. It holds references to this pass's locals and must be removed before they go.
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info) lines.emplace_back(line);
        });
        manager.PlaySound(c.name, 1.f);
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(device->PlayCount() > before, c.plays) << c.name;
        if (c.plays) {
            EXPECT_EQ(device->LastClipName(), c.name);
        }
        // The loop request must agree with the one-shot: a source when the clip is found, null
        // when it is not.
        EXPECT_EQ(manager.PlaySoundLoop(c.name, 1.f) != nullptr, c.plays) << c.name;
        Frames(70);
    }
}

TEST_F(AudioManagerTest, OverlappingSoundsGrowThePoolWhichTrimsBackToThreeEvenWhenSilent) {
    AudioManager& manager = MakeManager();
    Frames(1);
    engine::AudioListener::SetVolume(0.f);  // sound off: requests are pooled and watched as usual
    for (int i = 0; i < 3; ++i) manager.PlaySound("SFX_CupCollected", 1.f);
    ASSERT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(BusySources(manager), 3u);
    // Long enough to outlast the 0.5 s clips. The sources turn idle but stay, since three is the
    // size the pool keeps.
    Frames(40);
    EXPECT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(BusySources(manager), 0u);

    // Idle sources are reused before any is made.
    manager.PlaySound("Button_01", 1.f);
    EXPECT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(manager.audioSourceList[0]->clip, &button);
    Frames(10);

    manager.PlaySound("Button_01", 1.f);  // ends first
    Frames(1);
    // One source is busy with the button, so two of these take the idle ones and the third needs a
    // new source, making four.
    for (int i = 0; i < 3; ++i) manager.PlaySound("SFX_CupCollected", 1.f);
    ASSERT_EQ(manager.audioSourceList.size(), 4u);
    engine::AudioSource* first = manager.audioSourceList[0];
    EXPECT_EQ(first->clip, &button);
    // Past the button's 0.1 s but well short of the cups' 0.5 s. The finished source is the one
    // surplus to three, so it is the one removed, although it was first in the list.
    Frames(8);
    EXPECT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_TRUE(std::find(manager.audioSourceList.begin(), manager.audioSourceList.end(), first) ==
                manager.audioSourceList.end());
    EXPECT_EQ(BusySources(manager), 3u);
    Frames(40);
    EXPECT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(manager.Object().ChildCount(), 4u);  // the base and the pool
    engine::AudioListener::SetVolume(1.f);
}

TEST_F(AudioManagerTest, ALoopingSourceStaysBusyUntilStoppedAndIsFreedAtTheEndOfThatFrame) {
    AudioManager& manager = MakeManager();
    Frames(1);
    engine::AudioSource* loop = manager.PlaySoundLoop("Loop", 1.f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    for (int i = 0; i < 4; ++i) manager.PlaySound("Button_01", 1.f);  // five in all: past the threshold
    EXPECT_EQ(manager.audioSourceList.size(), 5u);
    // The loop's clip lasts 1 s, so it wraps round several times here and would have been freed
    // long ago if it did not repeat.
    Frames(300);
    // Trimmed back to three as the burst ended; the loop was never reused nor destroyed.
    ASSERT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(manager.audioSourceList[0], loop);
    EXPECT_EQ(BusySources(manager), 1u);
    EXPECT_TRUE(loop->IsPlaying());
    // Slot 0 is still held by the loop, so the search passes over it and takes the idle source in
    // slot 1.
    manager.PlaySound("Button_01", 1.f);
    EXPECT_EQ(manager.audioSourceList.size(), 3u);
    EXPECT_EQ(manager.audioSourceList[1]->clip, &button);
    EXPECT_EQ(loop->clip, &music);
    Frames(30);

    loop->Stop();
    // Stop silences the source but leaves it enabled; the next frame is what marks it idle.
    EXPECT_TRUE(loop->Enabled());
    Frames(1);
    EXPECT_FALSE(loop->Enabled());
    EXPECT_EQ(manager.audioSourceList.size(), 3u);  // at the threshold: kept
}

TEST_F(AudioManagerTest, ALaterManagerReplacesTheInstanceAndDestructionClearsIt) {
    AudioManager& first = MakeManager();
    AudioManager& second = MakeManager();
    EXPECT_EQ(AudioManager::Instance, &second);
    // The first manager is no longer the instance, so its destruction must leave the pointer to
    // the second alone. Each destruction is given a frame to take effect.
    engine::Destroy(&first.Object());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, &second);
    engine::Destroy(&second.Object());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance, nullptr);
}

// A line is spoken in the language in play, from that language's folder of clips; a language without
// the clip keeps quiet rather than speak another language.
TEST_F(AudioManagerTest, ALineIsSpokenFromTheFolderOfTheLanguageInPlay) {
    // The two recordings differ in length so that the length alone tells which folder the clip
    // came from.
    WriteWav(soundDir / "Voice" / "en" / "picture.dog.wav", 0.1f);
    WriteWav(soundDir / "Voice" / "ru" / "picture.dog.wav", 0.3f);
    AudioManager& manager = MakeManager();
    Frames(1);
    struct Case {
        const char* language;
        float length;  // 0: no clip
    };
    for (const Case& c : {Case{"ru", 0.3f}, Case{"en", 0.1f}, Case{"es", 0.f}}) {
        SCOPED_TRACE(c.language);
        engine::Texts().SetLanguage(c.language);
        // Silences the previous language's line first, so that the Spanish case, which has no
        // clip, cannot find an old one still speaking.
        manager.StopVoice();
        EXPECT_EQ(manager.PlayVoice("picture.dog"), c.length > 0.f);
        const engine::AudioClip* clip = manager.SpeakingClip();
        EXPECT_FLOAT_EQ(clip != nullptr ? clip->length : 0.f, c.length);
    }
    engine::Texts().SetLanguage("en");
}

}  // namespace
