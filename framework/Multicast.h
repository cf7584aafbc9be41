#pragma once
// A multicast list of callbacks, called in subscription order. Subscribing hands back a token that
// unsubscribes; callbacks may subscribe and unsubscribe (themselves or others) while being called.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace framework {

using SubscriptionToken = std::uint64_t;

template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // Adds `callback` after the others; a callback added during a call is first called by the next one.
    SubscriptionToken Subscribe(Callback callback) {
        assert(callback && "Multicast::Subscribe needs a callable callback");
        const SubscriptionToken token = nextToken_++;
        slots_.push_back(Slot{token, std::make_unique<Callback>(std::move(callback))});
        return token;
    }

    // Removes the callback of `token`; unknown or spent tokens are ignored. A callback removed during a
    // call is not called by it any more (it may belong to an object that is going away).
    void Unsubscribe(SubscriptionToken token) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].token != token) continue;
            if (depth_ > 0) {
                // The callback may be the one running: keep it alive until the outermost call ends.
                slots_[i].token = kRemoved;
                hasRemoved_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    // Calls every callback subscribed before this call began and not removed since.
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            // Index, not iterator: callbacks may append. Callbacks live on the heap, so appending never
            // moves the one running.
            if (slots_[i].token == kRemoved) continue;
            Callback& callback = *slots_[i].callback;
            callback(args...);
        }
        if (--depth_ == 0 && hasRemoved_) {
            std::erase_if(slots_, [](const Slot& slot) { return slot.token == kRemoved; });
            hasRemoved_ = false;
        }
    }

    // The number of live subscriptions.
    size_t Count() const {
        size_t live = 0;
        for (const Slot& slot : slots_) live += slot.token != kRemoved ? 1 : 0;
        return live;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr SubscriptionToken kRemoved = 0;
    struct Slot {
        SubscriptionToken token;
        std::unique_ptr<Callback> callback;
    };
    std::vector<Slot> slots_;
    SubscriptionToken nextToken_ = 1;
    int depth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace framework
