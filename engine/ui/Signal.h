#pragma once
// A list of listeners called in the order they were added. Listeners may add or remove listeners (even
// all of them) while being called: a call walks a snapshot, so changes take effect from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Signal {
public:
    using Listener = std::function<void()>;

    // Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    // Removes the listener with this id; unknown ids are ignored.
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    // How many listeners are registered.
    size_t ListenerCount() const { return listeners_.size(); }
    // Calls every listener present when the call began.
    void Invoke() const {
        if (listeners_.empty()) return;
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.call();
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
