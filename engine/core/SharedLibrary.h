#pragma once
// A shared library opened at run time, so that what the game needs only sometimes (a network client,
// the picture and font decoders) costs nothing at start. Kept open for the life of the process: what is
// made from it may outlive any one user.
#include <dlfcn.h>

#include <string>

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* file) : file_(file), handle_(dlopen(file, RTLD_LAZY | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            const char* error = dlerror();
            fault_ = error != nullptr ? error : file;
        }
    }

    bool Opened() const { return handle_ != nullptr; }
    // Why it could not be opened, or the first function it lacks.
    const std::string& Fault() const { return fault_; }

    // Looks `name` up into `slot`; false, with the fault recorded, when the library lacks it.
    template <typename Function>
    bool Bind(const char* name, Function& slot) {
        if (handle_ == nullptr) return false;
        slot = reinterpret_cast<Function>(dlsym(handle_, name));
        if (slot == nullptr) fault_ = std::string(file_) + " has no " + name + " (too old a version?)";
        return slot != nullptr;
    }

private:
    const char* file_;
    void* handle_;
    std::string fault_;
};

}  // namespace engine
