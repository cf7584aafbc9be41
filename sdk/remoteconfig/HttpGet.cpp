/*
 * Fetches one document over HTTP with a libcurl that is loaded at run time. HttpGet checks the
 * address, makes sure the library is loaded and set up, and runs one blocking transfer, during
 * which KeepBody gathers the body and CheckCancel watches for a cancel. The global set-up is
 * shared by all transfers and guarded by a mutex. HttpSession's destructor undoes it, which is why
 * workers are counted and must be gone by then.
 */
#include "sdk/remoteconfig/HttpGet.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace sdk::remoteconfig {
namespace {

// libcurl, with the TLS, Kerberos, LDAP, SSH and IDN libraries under it, is opened only when a remote
// document is fetched: binding that tree cost every start more than the rest of the game's start-up.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

struct OpenedCurl {
    Curl api;
    bool ok = false;
    std::string fault;
};

// Opened once, by whichever thread asks first (a static's initialisation is thread-safe); kept open.
const OpenedCurl& Library() {
    static const OpenedCurl opened = [] {
        OpenedCurl result;
        engine::SharedLibrary library("libcurl.so.4");
        if (!library.Opened()) {
            result.fault = "cannot open " + library.Fault();
            return result;
        }
        Curl& api = result.api;
        // Binding stops at the first function that is missing, so ok means that all the pointers
        // are set. They must not be called otherwise.
        result.ok = library.Bind("curl_global_init", api.global_init) &&
                    library.Bind("curl_global_cleanup", api.global_cleanup) &&
                    library.Bind("curl_easy_init", api.easy_init) &&
                    library.Bind("curl_easy_cleanup", api.easy_cleanup) &&
                    library.Bind("curl_easy_setopt", api.easy_setopt) &&
                    library.Bind("curl_easy_perform", api.easy_perform) &&
                    library.Bind("curl_easy_getinfo", api.easy_getinfo) &&
                    library.Bind("curl_easy_strerror", api.easy_strerror);
        result.fault = library.Fault();
        return result;
    }();
    return opened;
}

// Whether libcurl's global set-up is in force; changed only under the mutex.
bool& SetUp() {
    static bool setUp = false;
    return setUp;
}
std::mutex& SetUpMutex() {
    static std::mutex mutex;
    return mutex;
}
std::atomic<int>& LiveWorkers() {
    static std::atomic<int> live{0};
    return live;
}

// What the two callbacks need from the running transfer. It lives on HttpGet's stack, which
// outlasts the blocking perform call.
struct Transfer {
    const HttpRequest* request = nullptr;
    std::string* body = nullptr;
    bool tooLarge = false;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never passes the limit. With a limit of 1000 and 900
    // bytes held, a piece of 100 still fits and one of 200 ends the transfer.
    if (transfer.body->size() + bytes > transfer.request->maxBodyBytes) {
        // curl reports the refusal as a plain write error; this flag lets Describe name the size
        // as the cause.
        transfer.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body->append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    const std::atomic<bool>* cancel = transfer.request->cancel;
    // A nonzero result makes curl abort the transfer, which Describe reports as "cancelled".
    // Relaxed order is enough because the flag carries no other data with it. A request without a
    // flag cannot be cancelled.
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

struct EasyCleanup {
    void operator()(CURL* easy) const { Library().api.easy_cleanup(easy); }
};

// Our words for what went wrong, with curl's own detail after them.
std::string Describe(CURLcode code, const Transfer& transfer, const HttpRequest& request,
                     const char* detail) {
    // The buffer stays empty when curl has nothing to add, and then no brackets are written.
    const std::string more = detail[0] != '\0' ? std::string(" (") + detail + ")" : std::string();
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "cannot resolve the host" + more;
        case CURLE_COULDNT_CONNECT:
            return "cannot connect" + more;
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out after " +
                   std::to_string(static_cast<int>(std::lround(request.timeoutSeconds * 1000))) + " ms" +
                   more;
        case CURLE_FILESIZE_EXCEEDED:
            return "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        case CURLE_WRITE_ERROR:
            if (transfer.tooLarge)
                return "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
            // A write error without the flag has another cause and gets the general text below.
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            return "cancelled";
        case CURLE_PARTIAL_FILE:
            return "the body was cut short" + more;
        case CURLE_GOT_NOTHING:
            return "the server closed without answering";
        default:
            break;
    }
    return std::string("a failed or malformed answer: ") + Library().api.easy_strerror(code) + more;
}

}  // namespace

void HttpSetUp() {
    // Held across the check and the set-up, so two workers starting together cannot both run the
    // global set-up.
    const std::lock_guard<std::mutex> lock(SetUpMutex());
    if (SetUp()) return;
    // A library that failed to load is not tried again, as Library keeps its result, but a failed
    // global set-up leaves the flag false and the next call tries once more.
    if (const OpenedCurl& curl = Library(); curl.ok)
        SetUp() = curl.api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void CountWorker(int change) {
    LiveWorkers().fetch_add(change, std::memory_order_acq_rel);
}

HttpSession::~HttpSession() {
    const std::lock_guard<std::mutex> lock(SetUpMutex());
    // Without a set-up there is nothing to undo, and a run that never fetched does not load the
    // library just to clean up.
    if (!SetUp()) return;
    if (const int live = LiveWorkers().load(std::memory_order_acquire); live > 0) {
        engine::Log::Error("remoteconfig: the session ended while " + std::to_string(live) +
                           " fetch worker(s) still ran; the network library stays set up");
        // Cleaning up under a running transfer would pull the library's shared state from beneath
        // it, so the set-up is left in force.
        return;
    }
    Library().api.global_cleanup();
    SetUp() = false;
}

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
        response.error = "not an http:// or https:// address";
        return response;
    }
    // Repeated here for callers that do not come through FetchWorker; when the set-up is already
    // in force it does nothing.
    HttpSetUp();
    const OpenedCurl& curl = Library();
    if (!curl.ok) {
        response.error = curl.fault;
        return response;
    }
    std::unique_ptr<CURL, EasyCleanup> easy(curl.api.easy_init());
    if (!easy) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer{&request, &response.body};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    // At least 1, because curl takes a total timeout of 0 as no limit: 0.0004 seconds would round
    // to 0. 2.5 seconds gives 2500.
    const long timeoutMs = std::max(1L, std::lround(request.timeoutSeconds * 1000));
    curl.api.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl.api.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.api.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals for the lookup
    curl.api.easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl.api.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Turns away a body whose announced length is too large; KeepBody covers one that announces
    // none.
    curl.api.easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl.api.easy_setopt(handle, CURLOPT_WRITEFUNCTION, KeepBody);
    curl.api.easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl.api.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl.api.easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress reports are off by default in curl, and CheckCancel would never be called without
    // this.
    curl.api.easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl.api.easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
    curl.api.easy_setopt(handle, CURLOPT_USERAGENT, "pairlink");
    const CURLcode code = curl.api.easy_perform(handle);
    // Read before the result is judged, so that a transfer that broke off after the headers still
    // reports its status.
    curl.api.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = Describe(code, transfer, request, detail);
        // Part of the body may have arrived before the failure, and the caller must not take it
        // for a document.
        response.body.clear();
        return response;
    }
    // Anything but 200 is a failure, other 2xx answers included. Redirects are not followed, so a
    // 301 ends here as "the server answered 301".
    if (response.status != 200) {
        response.error = "the server answered " + std::to_string(response.status);
        response.body.clear();
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace sdk::remoteconfig
