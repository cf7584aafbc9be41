#pragma once
// The framework's face of the engine's signal, with the names its callers use: a subscription token
// (or a connection) per callback, called in subscription order. Callbacks may subscribe and unsubscribe
// (themselves or others) while being called.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Signal.h"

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
    SubscriptionToken Subscribe(Callback callback) { return signal_.AddListener(std::move(callback)); }
    // The same for as long as the connection lives.
    engine::Connection Connect(Callback callback) { return signal_.Connect(std::move(callback)); }
    // Removes the callback of `token`; unknown or spent tokens are ignored. A callback removed during a
    // call is not called by it any more.
    void Unsubscribe(SubscriptionToken token) { signal_.RemoveListener(token); }
    // Calls every callback subscribed before this call began and not removed since.
    void Invoke(Args... args) { signal_.Invoke(args...); }
    // The number of live subscriptions.
    size_t Count() const { return signal_.ListenerCount(); }
    bool Empty() const { return Count() == 0; }

private:
    engine::Signal<Args...> signal_;
};

}  // namespace framework
