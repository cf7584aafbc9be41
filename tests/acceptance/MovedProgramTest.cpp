// The program carries no path of the machine it was built on: moved with a data folder at
// ../share/pairlink it plays from that one, and moved without one it says where it looked.
#include "acceptance/SessionFixture.h"

namespace acceptance {
namespace {

class MovedProgramTest : public SessionTest {
public:
    void SetUp() override {
        SessionTest::SetUp();
        const fs::path built = binary;
        binary = dir / "prefix" / "bin" / "pairlink";
        fs::create_directories(binary.parent_path());
        // A hard link keeps the test cheap; the kernel names the linked path as the running program.
        std::error_code ec;
        fs::create_hard_link(built, binary, ec);
        if (ec) fs::copy_file(built, binary);
    }
};

TEST_F(MovedProgramTest, PlaysFromTheDataFolderBesideIt) {
    fs::create_directories(dir / "prefix" / "share");
    fs::create_directory_symlink(BinaryDir() / "share" / "pairlink", dir / "prefix" / "share" / "pairlink");
    const RunResult run = Run({"--check-levels"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find((dir / "prefix/share/pairlink/assets/levels.json: no faults").string()),
              std::string::npos)
        << run.output;
}

TEST_F(MovedProgramTest, WithoutADataFolderItSaysWhereItLooked) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--check-levels"}}) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(
            run.output.find("pairlink: no game data: " + (dir / "prefix/share/pairlink/assets").string()),
            std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace acceptance
