// The file helpers against what a hostile or careless path can be: a pipe nobody serves, a device, a
// folder, a link planted where a file or its temporary will be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("files-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        victim = dir / "victim.txt";
        std::ofstream(victim) << "precious";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Fifo(const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    fs::path victim;  // what a planted link points at: it must never change
};

TEST_F(FilesTest, ReadingRefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string fifo = Fifo("pipe.json");  // nobody writes: an ordinary open waits for ever
    fs::create_symlink(fifo, dir / "link-to-pipe.json");
    const struct {
        std::string path;
        std::string fault;
    } cases[] = {
        {fifo, fifo + ": not a regular file (a pipe)"},
        {Path("link-to-pipe.json"), Path("link-to-pipe.json") + ": not a regular file (a pipe)"},
        {"/dev/zero", "/dev/zero: not a regular file (a character device)"},
        {dir.string(), dir.string() + ": not a regular file (a folder)"},
        {Path("absent.json"), Path("absent.json") + ": cannot open (No such file or directory)"},
    };
    for (const auto& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        std::string text = "stale", error;
        EXPECT_FALSE(ReadFileCapped(c.path, 1024, text, error)) << c.path;
        EXPECT_EQ(error, c.fault);
        EXPECT_TRUE(text.empty()) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - began, 1s) << c.path;
    }
    // Through a link to a regular file, reading is what the link is for.
    fs::create_symlink(victim, dir / "link.txt");
    std::string text, error;
    EXPECT_TRUE(ReadFileCapped(Path("link.txt"), 1024, text, error)) << error;
    EXPECT_EQ(text, "precious");
}

// Every way a whole file is written: at once, or a piece at a time (a record that survives a crash).
enum class Writer { Whole, Pieces };

bool WriteWith(Writer writer, const std::string& path, const std::string& text, std::string& error) {
    if (writer == Writer::Whole) return WriteFileSafely(path, text, error);
    OutputFile file;
    return file.Open(path, error) && file.Write(text.substr(0, 3), error) &&
           file.Write(text.substr(3), error);
}

TEST_F(FilesTest, APlantedLinkIsNeverWrittenThrough) {
    for (const Writer writer : {Writer::Whole, Writer::Pieces}) {
        SCOPED_TRACE(writer == Writer::Whole ? "whole" : "pieces");
        // A link planted where the temporary goes, and one at the name itself.
        const std::string out = Path("out.json");
        fs::remove(out);
        fs::remove(out + ".tmp");
        fs::create_symlink(victim, out + ".tmp");
        std::string error;
        ASSERT_TRUE(WriteWith(writer, out, "{\"new\": 1}", error)) << error;
        EXPECT_EQ(Read(out), "{\"new\": 1}");
        EXPECT_FALSE(fs::is_symlink(out));
        EXPECT_TRUE(fs::is_symlink(out + ".tmp"));  // not ours: left as it was

        fs::remove(out);
        fs::create_symlink(victim, out);
        ASSERT_TRUE(WriteWith(writer, out, "{\"new\": 2}", error)) << error;
        EXPECT_FALSE(fs::is_symlink(out));  // the link's name now holds the file
        EXPECT_EQ(Read(out), "{\"new\": 2}");
        EXPECT_EQ(Read(victim), "precious");
        fs::remove(out + ".tmp");
    }
}

TEST_F(FilesTest, APipeWithNoReaderFailsAtOnceAndADeviceIsWrittenInPlace) {
    const std::string fifo = Fifo("pipe");
    for (const Writer writer : {Writer::Whole, Writer::Pieces}) {
        const auto began = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_FALSE(WriteWith(writer, fifo, "text", error));
        EXPECT_EQ(error, fifo + ": cannot write (a pipe nobody reads)");
        EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
        EXPECT_FALSE(fs::is_regular_file(fifo));
        EXPECT_TRUE(WriteWith(writer, "/dev/null", "text", error)) << error;
        EXPECT_FALSE(WriteWith(writer, dir.string(), "text", error));
        EXPECT_EQ(error, dir.string() + ": not written: it is a folder");
    }
}

TEST_F(FilesTest, ARecordWrittenInPiecesCanBeReadBeforeItIsClosed) {
    OutputFile record;
    std::string error;
    ASSERT_TRUE(record.Open(Path("record.script"), error)) << error;
    ASSERT_TRUE(record.Write("wait 1\n", error)) << error;
    // What a crash right now would leave.
    EXPECT_EQ(Read(dir / "record.script"), "wait 1\n");
}

TEST_F(FilesTest, AppendingFollowsNoLinkButTheSystemsOwnStreamNames) {
    AppendFile file;
    std::string error;
    const std::string log = Path("game.log");
    ASSERT_TRUE(file.Open(log, error)) << error;
    ASSERT_TRUE(file.Append("one\n"));
    ASSERT_TRUE(file.Open(log, error)) << error;
    ASSERT_TRUE(file.Append("two\n"));
    file.Close();
    EXPECT_EQ(Read(log), "one\ntwo\n");

    fs::create_symlink(victim, dir / "planted.log");
    EXPECT_FALSE(file.Open(Path("planted.log"), error));
    EXPECT_EQ(error, Path("planted.log") + ": a symbolic link; it is not followed");
    EXPECT_EQ(Read(victim), "precious");

    const std::string fifo = Fifo("pipe.log");
    EXPECT_FALSE(file.Open(fifo, error));
    EXPECT_EQ(error, fifo + ": cannot write (a pipe nobody reads)");
    EXPECT_FALSE(file.Open(dir.string(), error));

    // /dev/stdout is a link to the process's own stream.
    for (const char* stream : {"/dev/null", "/dev/stdout"}) EXPECT_TRUE(file.Open(stream, error)) << error;
}

}  // namespace
}  // namespace engine
