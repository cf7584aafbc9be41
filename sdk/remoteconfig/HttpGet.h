#pragma once
// A plain HTTP/1.1 GET over a socket, bounded by a timeout: enough for the remote configuration
// stand-in to read a JSON document from a local or LAN address. No TLS, no redirects.
#include <string>

namespace sdk::remoteconfig {

struct HttpResponse {
    bool ok = false;  // an answer with status 200 arrived whole
    int status = 0;   // 0 when no status line arrived
    std::string body;
    std::string error;  // why it is not ok
};

// Splits "http://host[:port][/path]"; false for any other form.
bool ParseHttpUrl(const std::string& url, std::string& host, int& port, std::string& path);
// Connects, sends the request and reads the answer, all within `timeoutSeconds`.
HttpResponse HttpGet(const std::string& url, double timeoutSeconds);

}  // namespace sdk::remoteconfig
