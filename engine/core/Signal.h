#pragma once
// A list of listeners called in the order they were added. Listeners may add and remove listeners (even
// all of them, or the one running) while being called: a call walks the list by index, so listeners
// added during it wait for the next call, and listeners removed during it are not called any more (they
// may belong to an object that is going away); the removed entries are erased when the outermost call
// ends. A listener added with `Connect` stays for as long as the returned connection lives.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace signal_detail {
// What a connection needs of its signal, whatever the signal's arguments.
class Listeners {
public:
    virtual ~Listeners() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace signal_detail

// Ends its listener when destroyed or reset; harmless when the signal has gone first.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<signal_detail::Listeners> listeners, std::uint64_t id)
        : listeners_(std::move(listeners)), id_(id) {}
    Connection(Connection&& other) noexcept
        : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            listeners_ = std::move(other.listeners_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    // Removes the listener now.
    void Reset() {
        if (id_ == 0) return;
        if (auto listeners = listeners_.lock()) listeners->Remove(id_);
        listeners_.reset();
        id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !listeners_.expired(); }

private:
    std::weak_ptr<signal_detail::Listeners> listeners_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds a listener after the others; returns its id for RemoveListener.
    ListenerId AddListener(Listener listener) { return list_->Add(std::move(listener)); }
    // Adds a listener for as long as the connection lives.
    Connection Connect(Listener listener) {
        const ListenerId id = list_->Add(std::move(listener));
        return Connection(list_, id);
    }
    // Removes the listener with this id; unknown or spent ids are ignored.
    void RemoveListener(ListenerId id) { list_->Remove(id); }
    void RemoveAllListeners() { list_->RemoveAll(); }
    // The listeners not removed.
    size_t ListenerCount() const { return list_->Count(); }
    // Calls every listener added before this call began and not removed since.
    void Invoke(Args... args) const { list_->Invoke(args...); }

private:
    class List final : public signal_detail::Listeners {
    public:
        ListenerId Add(Listener listener) {
            assert(listener && "a signal needs a callable listener");
            const ListenerId id = nextId_++;
            // On the heap: the list may grow while a listener runs, and the running one must not move.
            entries_.push_back({id, std::make_unique<Listener>(std::move(listener))});
            return id;
        }
        void Remove(ListenerId id) override {
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].id != id) continue;
                if (depth_ > 0) {
                    entries_[i].id = kRemoved;  // it may be the one running: erased when the call ends
                    hasRemoved_ = true;
                } else {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
        void RemoveAll() {
            if (depth_ == 0) {
                entries_.clear();
                return;
            }
            for (Entry& entry : entries_) entry.id = kRemoved;
            hasRemoved_ = true;
        }
        size_t Count() const {
            size_t live = 0;
            for (const Entry& entry : entries_) live += entry.id != kRemoved ? 1 : 0;
            return live;
        }
        void Invoke(Args... args) {
            ++depth_;
            const size_t count = entries_.size();
            for (size_t i = 0; i < count && i < entries_.size(); ++i) {
                if (entries_[i].id == kRemoved) continue;
                Listener& listener = *entries_[i].call;
                listener(args...);
            }
            if (--depth_ == 0 && hasRemoved_) {
                std::erase_if(entries_, [](const Entry& entry) { return entry.id == kRemoved; });
                hasRemoved_ = false;
            }
        }

    private:
        static constexpr ListenerId kRemoved = 0;
        struct Entry {
            ListenerId id;
            std::unique_ptr<Listener> call;
        };
        std::vector<Entry> entries_;
        ListenerId nextId_ = 1;
        int depth_ = 0;
        bool hasRemoved_ = false;
    };

    // Shared with the connections, which must not reach a signal that has gone.
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
