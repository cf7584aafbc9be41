/*
 * Checks how the program turns a data folder, or an assets folder named by the caller, into the
 * paths of the files it reads. The first test takes the folder found with no argument and follows
 * its paths to files on disk. The second compares path strings alone, so its folders need not
 * exist. The third reads the fault text for a folder that is absent; an empty text from
 * CheckDataFolder means no fault.
 */
#include "app/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestDirs.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using pairlink::testing::BinaryDir;

// The test program sits one folder below the build, as app/pairlink does: the build's data folder is the
// one it finds, and everything the game reads is there.
TEST(DataFolderTest, TheBuildsDataFolderIsBesideTheProgramAndHoldsEverything) {
    const std::string folder = BuiltInDataFolder();
    std::error_code ec;
    // Equivalence is asked of the file system, so another spelling of the same folder passes. With
    // `ec` a missing folder gives false and a failed assertion instead of an exception.
    ASSERT_TRUE(fs::equivalent(folder, BinaryDir() / "share" / "pairlink", ec)) << folder;
    const AppPaths paths = DataFolderPaths(folder);
    EXPECT_EQ(CheckDataFolder(paths), "");
    for (const std::string& file :
         {paths.assetDir + "/levels.json", paths.assetDir + "/shop/pictures.json", paths.demoScript,
          paths.uiPictures, paths.soundDir + "/AudioClip/Button_01.wav",
          paths.sourceDir + "/node_modules/@twemoji/svg/1f600.svg"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST(DataFolderTest, AnAssetsFolderBringsTheDataFolderAroundIt) {
    const fs::path here = fs::current_path();
    struct Case {
        std::string given;
        fs::path assets;
    };
    // Both the slash and the dots must go before the parent is taken: the parent of "play/assets/"
    // is "play/assets" itself, which would put the sounds in play/assets/sounds.
    const Case cases[] = {
        {"play/assets", here / "play/assets"},
        {"play/assets/", here / "play/assets"},
        {"play/./x/../assets", here / "play/assets"},
        {"/srv/game/assets", "/srv/game/assets"},
    };
    for (const Case& c : cases) {
        const AppPaths paths = DefaultPaths(c.given);
        const fs::path data = c.assets.parent_path();
        EXPECT_EQ(paths.assetDir, c.assets.string()) << c.given;
        EXPECT_EQ(paths.sourceDir, data.string()) << c.given;
        EXPECT_EQ(paths.soundDir, (data / "sounds").string()) << c.given;
        EXPECT_EQ(paths.uiPictures, (data / "app/game/UiPictures.json").string()) << c.given;
        EXPECT_EQ(paths.demoScript, (c.assets / "demo/demo.script").string()) << c.given;
    }
}

TEST(DataFolderTest, AMissingDataFolderIsNamed) {
    const std::string fault = CheckDataFolder(DataFolderPaths("/nonexistent/share/pairlink"));
    EXPECT_NE(fault.find("/nonexistent/share/pairlink/assets"), std::string::npos) << fault;
    EXPECT_NE(fault.find("--assets"), std::string::npos) << fault;
}

}  // namespace
}  // namespace app
