#pragma once
// One remote fetch on a thread of its own: the request and the parsing of the document both happen
// there, so neither a slow server nor a large document costs the game a frame. The main thread asks
// Done() between frames and then takes the outcome. Destroying the worker cancels the request.
#include <atomic>
#include <string>
#include <thread>

#include "sdk/remoteconfig/HttpGet.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace sdk::remoteconfig {

struct FetchOutcome {
    bool ok = false;
    RemoteValues values;
    std::string error;  // why it failed
};

class FetchWorker {
public:
    // Starts at once.
    explicit FetchWorker(HttpRequest request);
    ~FetchWorker();
    FetchWorker(const FetchWorker&) = delete;
    FetchWorker& operator=(const FetchWorker&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // The outcome, once Done(); the worker is spent afterwards.
    FetchOutcome Take();

private:
    void Run();

    HttpRequest request_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    FetchOutcome outcome_;  // written by the worker before done_, read by the main thread after it
    std::thread thread_;    // last: starts once everything above exists
};

}  // namespace sdk::remoteconfig
