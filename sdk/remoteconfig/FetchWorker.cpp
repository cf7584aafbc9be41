/*
 * Runs one fetch on its own thread and hands over the result through outcome_. Run stores done_
 * with release order as its last step, so a caller that sees Done() also sees the whole outcome.
 */
#include "sdk/remoteconfig/FetchWorker.h"

#include <utility>

namespace sdk::remoteconfig {

FetchWorker::FetchWorker(HttpRequest request) : request_(std::move(request)) {
    request_.cancel = &cancel_;
    HttpSetUp();
    CountWorker(+1);
    thread_ = std::thread([this] { Run(); });
}

FetchWorker::~FetchWorker() {
    cancel_.store(true, std::memory_order_relaxed);
    // Joined before the members go, since Run uses them, and before the worker is counted out.
    if (thread_.joinable()) thread_.join();
    CountWorker(-1);
}

void FetchWorker::Run() {
    HttpResponse response = HttpGet(request_);
    if (response.ok) {
        outcome_.ok = ParseRemoteDocument(response.body, request_.url, request_.maxBodyBytes, outcome_.values,
                                          outcome_.error);
    } else {
        outcome_.error = std::move(response.error);
    }
    done_.store(true, std::memory_order_release);
}

FetchOutcome FetchWorker::Take() {
    if (thread_.joinable()) thread_.join();
    return std::move(outcome_);
}

}  // namespace sdk::remoteconfig
