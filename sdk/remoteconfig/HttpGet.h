#pragma once
// One HTTP(S) GET through libcurl, bounded in every way a server can stretch it: a total time that
// covers the name lookup and the connection, a body size, and a flag that cancels it from another
// thread. Blocking: the remote configuration stand-in runs it on a worker thread.
#include <atomic>
#include <cstddef>
#include <string>

namespace sdk::remoteconfig {

struct HttpRequest {
    std::string url;                            // http:// or https://; nothing else is fetched
    double timeoutSeconds = 3.0;                // the whole request, lookup included
    size_t maxBodyBytes = 1u << 20;             // a longer body fails the request
    const std::atomic<bool>* cancel = nullptr;  // set from elsewhere: give up as soon as possible
};

struct HttpResponse {
    bool ok = false;  // an answer with status 200 arrived whole
    long status = 0;  // 0 when no status line arrived
    std::string body;
    std::string error;  // why it is not ok
};

// Sets up libcurl (and the TLS library under it) if it is not set up. Call it on the main thread before
// a worker fetches: the TLS library keeps per-thread state for the thread that sets it up, which a
// short-lived worker would leave behind.
void HttpSetUp();

// Brackets a session's fetches with libcurl's global set-up and clean-up. The host holds one for the
// whole run and stops every fetch worker before it goes: the TLS library cleans up after itself when the
// process exits, so a worker still running then (or joined by a static's destructor) would use what is
// gone. A session that ends while a worker runs says so and leaves the library set up.
class HttpSession {
public:
    HttpSession() = default;
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;
};

// Fetch workers count themselves in and out, so that a session's end can tell whether one still runs.
void CountWorker(int change);
// True for the addresses HttpGet fetches (http:// and https://).
inline bool IsHttpUrl(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}
HttpResponse HttpGet(const HttpRequest& request);

}  // namespace sdk::remoteconfig
