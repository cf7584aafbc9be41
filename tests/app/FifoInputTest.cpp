// Every file a session reads or writes, put in the shape of a pipe nobody serves: a flag's file, an asset,
// a script's output. Each session runs in a child process, so one that would wait for ever is stopped
// and told; each must end by itself at once, with a line naming the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "support/TestDirs.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using pairlink::testing::SourceDir;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Case {
    std::string name;
    // Arranges the session around the pipe: a flag pointing at it, or an asset replaced by it.
    // `fifo` is where the pipe is; a case that moves it says where it went.
    std::function<void(std::vector<std::string>& args, AppPaths& paths, std::string& fifo)> arrange;
    int exitCode = 0;
    std::string script = "wait 150\n";  // past the start of every service that reads a file; PIPE: its path
};

class FifoInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pairlink-fifo-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // A private copy of the assets, the sounds and the screens' picture manifest, for one case to spoil.
    AppPaths CopyOfPaths(const fs::path& root) const {
        const AppPaths shipped = DefaultPaths();
        AppPaths paths = shipped;
        fs::copy(shipped.assetDir, root / "assets", fs::copy_options::recursive);
        fs::copy(shipped.soundDir, root / "sounds", fs::copy_options::recursive);
        fs::copy_file(shipped.uiPictures, root / "UiPictures.json");
        paths.assetDir = (root / "assets").string();
        paths.soundDir = (root / "sounds").string();
        paths.uiPictures = (root / "UiPictures.json").string();
        paths.sourceDir = SourceDir().string();  // where the manifests' picture folder is
        return paths;
    }

    // Starts the session of one case in a child process; returns its id.
    pid_t Start(const Case& c, const fs::path& root, std::string& fifo) {
        fs::create_directories(root);
        fifo = (root / "pipe.png").string();
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::string script = c.script;
        if (const size_t at = script.find("PIPE"); at != std::string::npos) script.replace(at, 4, fifo);
        std::ofstream(root / "session.script") << script;
        std::vector<std::string> args = {"--headless",
                                         "--script",
                                         (root / "session.script").string(),
                                         "--seed",
                                         "1",
                                         "--prefs",
                                         (root / "prefs.sqlite").string(),
                                         "--events",
                                         (root / "events.jsonl").string(),
                                         "--shots",
                                         root.string()};
        AppPaths paths = CopyOfPaths(root);
        c.arrange(args, paths, fifo);
        const std::string output = (root / "output.txt").string();
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        std::vector<std::string_view> views(args.begin(), args.end());
        const CommandLineResult parsed = ParseCommandLine(views);
        int status = 99;
        if (parsed.ok) {
            Application application(parsed.options, paths);
            status = application.Run();
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        ::_exit(status);
    }

    fs::path dir;
};

TEST_F(FifoInputTest, NoFileInThePlaceOfAPipeHoldsASession) {
    const auto flag = [](const char* name) {
        return [name](std::vector<std::string>& args, AppPaths&, std::string& fifo) {
            // The later of two flags wins, so this stands whatever came before.
            args.insert(args.end(), {name, fifo});
        };
    };
    const auto asset = [](const char* file) {
        return [file](std::vector<std::string>&, AppPaths& paths, std::string& fifo) {
            const std::string_view name = file;
            const fs::path target = name == "UiPictures.json"        ? fs::path(paths.uiPictures)
                                    : name.starts_with("AudioClip/") ? fs::path(paths.soundDir) / name
                                                                     : fs::path(paths.assetDir) / name;
            fs::remove(target);
            fs::rename(fifo, target);
            fifo = target.string();
        };
    };
    // One picture of the level table's manifest is the pipe.
    const auto picture = [](std::vector<std::string>&, AppPaths& paths, std::string& fifo) {
        const fs::path manifest = fs::path(paths.assetDir) / "pictures.json";
        std::string text = ReadText(manifest);
        const size_t at = text.find(".svg\"");
        const size_t start = text.rfind('"', at);
        text.replace(start + 1, at + 4 - start - 1, fifo);
        std::ofstream(manifest) << text;
    };
    const std::vector<Case> cases = {
        {"--remote-config", flag("--remote-config")},
        {"--ad-network", flag("--ad-network")},
        {"--analytics-settings", flag("--analytics-settings")},
        {"--social-sdk", flag("--social-sdk")},
        {"--events", flag("--events")},
        {"--log", flag("--log")},
        {"--script", flag("--script"), kUsageExit},
        {"levels.json", asset("levels.json")},
        {"pictures.json", asset("pictures.json")},
        {"settings/ThirdPartAsset.json", asset("settings/ThirdPartAsset.json")},
        {"settings/Services.json", asset("settings/Services.json")},
        {"shop/ShopCars.json", asset("shop/ShopCars.json")},
        {"shop/ShopControls.json", asset("shop/ShopControls.json")},
        {"shop/Skins.json", asset("shop/Skins.json")},
        {"shop/pictures.json", asset("shop/pictures.json")},
        {"UiPictures.json", asset("UiPictures.json")},
        {"a sound clip", asset("AudioClip/Button_01.wav")},
        {"a picture", picture, 0, "wait 90\nshot level.png\n"},
        {"a screenshot", [](auto&, auto&, std::string&) {}, 1, "wait 90\nshot PIPE\n"},
        {"a monkey record", [](auto&, auto&, std::string&) {}, 1, "wait 90\nmonkey 3 1 PIPE\n"},
    };
    struct Running {
        pid_t pid;
        fs::path root;
        std::string fifo;
    };
    std::vector<Running> running;
    for (size_t i = 0; i < cases.size(); ++i) {
        Running r{0, dir / std::to_string(i), ""};
        r.pid = Start(cases[i], r.root, r.fifo);
        ASSERT_GT(r.pid, 0);
        running.push_back(r);
    }
    // Far beyond what a session of a few seconds needs, even on a loaded machine.
    const auto until = std::chrono::steady_clock::now() + 60s;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        int raw = 0;
        pid_t done = 0;
        while ((done = ::waitpid(running[i].pid, &raw, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        if (done == 0) {
            ::kill(running[i].pid, SIGKILL);
            ::waitpid(running[i].pid, &raw, 0);
            ADD_FAILURE() << "the session waited on the pipe and was stopped";
            continue;
        }
        const std::string output = ReadText(running[i].root / "output.txt");
        ASSERT_TRUE(WIFEXITED(raw)) << output;
        EXPECT_EQ(WEXITSTATUS(raw), cases[i].exitCode) << output;
        EXPECT_NE(output.find(running[i].fifo), std::string::npos) << "no line names the pipe:\n" << output;
    }
}

}  // namespace
}  // namespace app
