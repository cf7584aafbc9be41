/*
 * Runs the sandbox scene in a real Runtime, driven frame by frame with a simulated pointer. The
 * fixture writes a silent sound file to a temporary folder, points the assets at it and installs a
 * ModelAudioDevice, whose play counts stand for what would be heard. Tests then press, move and
 * release through Frame and look at the scene objects and those counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "app/scenes/SandboxScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ModelAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono clip of a tenth of a second.
void WriteWav(const fs::path& path) {
    // A tenth of a second at 8000 samples a second is 800 samples, or 1600 bytes at two bytes
    // each.
    const uint32_t rate = 8000, dataBytes = rate / 10 * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers are written in the machine's own byte order, which matches the little-endian WAV
    // format only on a little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the 8 bytes written up to and including this field: 36 bytes of header
    // remain, so the value is 1636.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class SandboxSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);  // no picture manifest here: every picture is reported missing
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes.
        soundDir = fs::temp_directory_path() / ("sandbox-" + std::to_string(::getpid()));
        fs::create_directories(soundDir);
        WriteWav(soundDir / (std::string(kSandboxSound) + ".wav"));
        rt.Assets().SetSoundFolder(soundDir.string());
        auto device = std::make_unique<engine::ModelAudioDevice>();
        // The raw pointer is taken before the move because the runtime owns the device afterwards.
        // It is valid only while the runtime keeps that device.
        audio = device.get();
        rt.Audio().SetDevice(std::move(device));
        RegisterScenes(rt.Scenes());
        ASSERT_TRUE(LoadFirstScene(rt.Scenes()));
        // One frame with the pointer up, so that a test's first press is a fresh one.
        Frame(false, {});
    }
    void TearDown() override {
        fs::remove_all(soundDir);
        engine::Log::SetConsole(true);
    }

    void Frame(bool pressed, engine::Vec2 at) { rt.Frame(1.f / 60, pressed, at); }
    engine::SceneObject& Find(const char* path) {
        engine::SceneObject* o = rt.Scenes().FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::Runtime rt;
    engine::ModelAudioDevice* audio = nullptr;
    fs::path soundDir;
};

TEST_F(SandboxSceneTest, LineRunsFromTheFirstPictureToTheHeldPointer) {
    engine::SceneObject& line = Find("/Canvas/Line");
    EXPECT_FALSE(line.ActiveSelf());
    const engine::Vec2 dog = Find("/Canvas/Pictures/Cell1").Transform().WorldCenter();
    Frame(true, {100, 100});
    Frame(true, {600, 300});
    ASSERT_TRUE(line.ActiveInHierarchy());
    auto* renderer = line.GetComponent<engine::LineRenderer>();
    // The line starts at the centre of Cell1, not at (100, 100) where the press began; only its
    // far end follows the pointer.
    EXPECT_EQ(renderer->GetPosition(0).XY(), dog);
    EXPECT_EQ(renderer->GetPosition(1).XY(), (engine::Vec2{600, 300}));
    Frame(false, {600, 300});
    EXPECT_FALSE(line.ActiveSelf());
}

TEST_F(SandboxSceneTest, PlayButtonPlaysTheSoundAndSaysSo) {
    engine::SceneObject& button = Find("/Canvas/PlayButton");
    EXPECT_GE(button.Transform().WorldRect().height, 96.f);
    const engine::Vec2 centre = button.Transform().WorldCenter();
    // A click takes two frames, the press and then the release, both over the button.
    Frame(true, centre);
    Frame(false, centre);
    EXPECT_EQ(audio->PlayCount(kSandboxSound), 1);
    EXPECT_EQ(Find("/Canvas/Caption").GetComponent<engine::Text>()->text,
              std::string("Played ") + kSandboxSound);

    // A press that slides off the button before release is no click.
    Frame(true, centre);
    // Only y changes, to 1200. The count covers the whole test, so staying at 1 means that this
    // second press added nothing.
    Frame(true, {centre.x, 1200});
    Frame(false, {centre.x, 1200});
    EXPECT_EQ(audio->PlayCount(kSandboxSound), 1);
}

}  // namespace
}  // namespace app
