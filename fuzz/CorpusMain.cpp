// Plays every file of the folders (or files) named on the command line through the fuzz target once,
// as libFuzzer does with -runs=0. Flags (-name=value) are libFuzzer's and are ignored here.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int Play(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int played = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind('-', 0) == 0) continue;
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) played += Play(entry.path());
        } else if (std::filesystem::is_regular_file(arg, ec)) {
            played += Play(arg);
        } else {
            std::fprintf(stderr, "%s: no such corpus\n", arg.c_str());
            return 2;
        }
    }
    std::printf("played %d inputs\n", played);
    return played > 0 ? 0 : 2;
}
