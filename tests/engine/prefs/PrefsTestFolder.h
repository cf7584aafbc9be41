/*
 * Gives a test its own empty folder under the system's temporary one, named after process and
 * test, with helpers to build paths in it, list it, and read or write whole files.
 */
#pragma once
// A scratch folder per test, removed afterwards, for tests that put stores on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

class PrefsTestFolder {
public:
    // Must be created while a test is running, as there is no current test info otherwise.
    PrefsTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would turn into nested
            // folders.
            if (c == '/') c = '_';
        }
        root_ = std::filesystem::temp_directory_path() /
                ("pairlink-prefs-" + std::to_string(::getpid()) + "-" + name);
        // Clears what a killed run with the same process id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~PrefsTestFolder() {
        std::error_code ec;
        // The overload with an error code does not throw, which a destructor must not do.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    PrefsTestFolder(const PrefsTestFolder&) = delete;
    PrefsTestFolder& operator=(const PrefsTestFolder&) = delete;

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    const std::filesystem::path& Root() const { return root_; }

    // Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // The directory iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
};

}  // namespace engine
