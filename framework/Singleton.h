#pragma once
// One shared instance of a service type, made on request. T's parameterless constructor may be
// private when T befriends Singleton<T>.
#include <memory>
#include <vector>

namespace framework {

template <class T>
class Singleton {
public:
    Singleton() = delete;

    // Makes a new T and makes it the instance, replacing any earlier one. While T is being built,
    // Instance() still gives the earlier one.
    static T& Create() {
        std::unique_ptr<T> fresh(new T());
        Retire();
        _instance = std::move(fresh);
        return *_instance;
    }

    // The current instance, or nullptr; never creates one.
    static T* Instance() { return _instance.get(); }

    // Clears the instance; the object itself stays alive (see Retire).
    static void Destroy() { Retire(); }

private:
    // Callers such as the service locator cache the instance and go on using it after Destroy or a
    // later Create, so a replaced instance is never freed while the program runs: it moves to the retired
    // list, which is released only at program end.
    static void Retire() {
        if (_instance) retired_.push_back(std::move(_instance));
    }

    static inline std::unique_ptr<T> _instance;
    static inline std::vector<std::unique_ptr<T>> retired_;
};

}  // namespace framework
