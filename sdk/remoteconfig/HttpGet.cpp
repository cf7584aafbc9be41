#include "sdk/remoteconfig/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace sdk::remoteconfig {
namespace {

struct Transfer {
    const HttpRequest* request = nullptr;
    std::string* body = nullptr;
    bool tooLarge = false;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body->size() + bytes > transfer.request->maxBodyBytes) {
        transfer.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body->append(data, bytes);
    return bytes;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    const std::atomic<bool>* cancel = transfer.request->cancel;
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Our words for what went wrong, with curl's own detail after them.
std::string Describe(CURLcode code, const Transfer& transfer, const HttpRequest& request,
                     const char* detail) {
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
    return std::string("a failed or malformed answer: ") + curl_easy_strerror(code) + more;
}

}  // namespace

void HttpSetUp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
        response.error = "not an http:// or https:// address";
        return response;
    }
    HttpSetUp();
    std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer{&request, &response.body};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    const long timeoutMs = std::max(1L, std::lround(request.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals for the lookup
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "pairlink");
    const CURLcode code = curl_easy_perform(e);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = Describe(code, transfer, request, detail);
        response.body.clear();
        return response;
    }
    if (response.status != 200) {
        response.error = "the server answered " + std::to_string(response.status);
        response.body.clear();
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace sdk::remoteconfig
