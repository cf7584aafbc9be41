#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    // A pipe whose reader went away (a log, a dump, a record) is a failed write with a message, not the
    // end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    const app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "pairlink: %s\n", parsed.error.c_str());
        return app::kUsageExit;
    }
    if (parsed.options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("pairlink %s\n", PAIRLINK_VERSION);
        return 0;
    }
    try {
        app::AppPaths paths = app::DefaultPaths(parsed.options.assetsDir);
        if (std::string fault = app::CheckDataFolder(paths); !fault.empty()) {
            std::fprintf(stderr, "pairlink: %s\n", fault.c_str());
            return app::kUsageExit;
        }
        app::Application application(parsed.options, std::move(paths));
        return application.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pairlink: stopped by an unexpected fault: %s\n", e.what());
    }
    return 1;
}
