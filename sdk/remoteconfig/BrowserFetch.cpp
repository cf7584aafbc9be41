// The browser build's stand-in for the HTTP client and its worker: the page fetches a remote document
// before the game starts and passes the file it wrote, so an address reaching the game is a mistake that
// fails the fetch with a log line, like any unreachable source.
#include "sdk/remoteconfig/FetchWorker.h"
#include "sdk/remoteconfig/HttpGet.h"

#include <utility>

namespace sdk::remoteconfig {
namespace {

constexpr const char* kNoClient =
    "the browser build fetches addresses in the page; give the game the file it wrote";

}  // namespace

void HttpSetUp() {}
void CountWorker(int) {}
HttpSession::~HttpSession() = default;

HttpResponse HttpGet(const HttpRequest& /*request*/) {
    HttpResponse response;
    response.error = kNoClient;
    return response;
}

FetchWorker::FetchWorker(HttpRequest request) : request_(std::move(request)) {
    outcome_.error = kNoClient;
    done_.store(true, std::memory_order_release);
}

FetchWorker::~FetchWorker() = default;

void FetchWorker::Run() {}

FetchOutcome FetchWorker::Take() {
    return std::move(outcome_);
}

}  // namespace sdk::remoteconfig
