/*
 * Builds WAV files byte by byte in memory and checks what the reader makes of them. U16 and U32
 * write the numbers, Chunk wraps a body in its id and size, Fmt and Data make the two chunks a
 * length needs, and Riff puts the file header in front. The tests feed the resulting strings to
 * ReadWavInfo through a string stream, and the last one goes through real files with ReadWavFile.
 * Since the helpers compute sizes and rates themselves, a malformed file is made by bending one
 * argument or by appending raw bytes after Riff.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/WavReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, as RIFF stores its numbers: 10000 is 0x2710 and becomes 10 27 00 00.
void U32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void U16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
// The size field holds the body's own length and leaves the pad byte out: "abc" gives a size of 3
// followed by four bytes. A reader that skips just the stated size lands one byte early on the
// next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    U32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2 != 0) c.push_back('\0');  // chunks are padded to even sizes
    return c;
}
std::string Fmt(uint16_t channels, uint32_t rate, uint16_t bits, bool withByteRate = true) {
    std::string f;
    // Bytes for one sample across all channels: 2 channels of 24 bits give 2 * 24 / 8 = 6.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    U16(f, 1);
    U16(f, channels);
    U32(f, rate);
    U32(f, withByteRate ? rate * align : 0);
    U16(f, align);
    U16(f, bits);
    return Chunk("fmt ", f);
}
std::string Riff(const std::string& chunks) {
    std::string r = "RIFF";
    // The RIFF size counts the "WAVE" tag and the chunks, but not the eight bytes of "RIFF" and
    // the size itself.
    U32(r, static_cast<uint32_t>(4 + chunks.size()));
    return r + "WAVE" + chunks;
}
std::string Data(size_t bytes) {
    return Chunk("data", std::string(bytes, '\0'));
}

struct LengthCase {
    const char* label;
    std::string file;
    float seconds;
};

TEST(WavReaderTest, LengthIsDataBytesOverByteRate) {
    // Only the "data" id goes through Riff; the size and samples are appended afterwards, so the
    // RIFF size ends before them. The length has to come from the 4000 bytes really there: 4000 /
    // 8000 = 0.5 s.
    std::string streamed = Riff(Fmt(1, 8000, 8) + "data");
    U32(streamed, 0xFFFFFFFFu);  // size left unset by a streaming writer
    streamed += std::string(4000, '\0');
    // With the byte rate missing it follows from rate and alignment: 500 / (1000 * 2) = 0.25 s.
    // The last case claims 10000 data bytes but carries 250, which at 1000 bytes per second is
    // 0.25 s; its size string is given a length because it contains zero bytes.
    const LengthCase cases[] = {
        {"mono 16-bit", Riff(Fmt(1, 22050, 16) + Data(22050)), 0.5f},
        {"stereo after an odd LIST", Riff(Fmt(2, 44100, 16) + Chunk("LIST", "abc") + Data(44100 * 4)), 1.f},
        {"odd LIST before fmt", Riff(Chunk("LIST", "abc") + Fmt(1, 8000, 16) + Data(4000)), 0.25f},
        {"data before fmt", Riff(Data(16000) + Fmt(1, 16000, 8)), 1.f},
        {"byte rate missing", Riff(Fmt(1, 1000, 16, false) + Data(500)), 0.25f},
        {"unset data size", streamed, 0.5f},
        {"data size past the end",
         Riff(Fmt(1, 1000, 8)) + "data" + std::string("\x10\x27\0\0", 4) + std::string(250, '\0'), 0.25f},
    };
    for (const LengthCase& c : cases) {
        std::istringstream in(c.file);
        WavInfo info;
        std::string error;
        ASSERT_TRUE(ReadWavInfo(in, info, error)) << c.label << ": " << error;
        EXPECT_NEAR(info.Length(), c.seconds, 1e-6) << c.label;
    }
}

TEST(WavReaderTest, FormatFieldsAreRead) {
    std::istringstream in(Riff(Fmt(2, 48000, 24) + Data(6)));
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWavInfo(in, info, error)) << error;
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 48000u);
    EXPECT_EQ(info.blockAlign, 6);
    EXPECT_EQ(info.bitsPerSample, 24);
    EXPECT_EQ(info.dataBytes, 6u);
}

TEST(WavReaderTest, BrokenFilesAreRefusedWithTheFault) {
    // Each text needs to appear somewhere in the error, so the wording around it can change. The
    // last case has a zero sample rate as well as a zero byte rate, so working the rate out gives
    // 0 * 2 and still nothing to divide by.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a RIFF/WAVE"},
        {"RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE"},
        {Riff(Data(100)), "no fmt chunk"},
        {Riff(Fmt(1, 8000, 8)), "no data chunk"},
        {Riff(Chunk("fmt ", "\x01\0\x01\0")), "truncated fmt"},
        {std::string("RIFF\0\0\0\0WAVEfmt ", 16), "no fmt chunk"},  // cut inside a chunk header
        {Riff(Fmt(1, 0, 16, false) + Data(10)), "no byte rate"},
    };
    for (const auto& [file, fault] : cases) {
        std::istringstream in(file);
        WavInfo info;
        std::string error;
        EXPECT_FALSE(ReadWavInfo(in, info, error)) << fault;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
    }
}

TEST(WavReaderTest, FilesAreReadAndFaultsNameTheFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("wavreader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string good = (dir / "half.wav").string();
    const std::string text = (dir / "text.wav").string();
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // reader opens the file.
    std::ofstream(good, std::ios::binary) << Riff(Fmt(1, 44100, 16) + Data(44100));
    std::ofstream(text, std::ios::binary) << "not a wave file at all";

    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWavFile(good, info, error)) << error;
    EXPECT_FLOAT_EQ(info.Length(), 0.5f);
    // One path exists but holds plain text, the other cannot be opened; both errors have to carry
    // the path.
    for (const std::string& path : {text, std::string("/nonexistent/Button_01.wav")}) {
        EXPECT_FALSE(ReadWavFile(path, info, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
