#include "sdk/remoteconfig/HttpGet.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace sdk::remoteconfig {
namespace {

using Clock = std::chrono::steady_clock;

// Closes the socket on every way out.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

// Waits until the socket can be read or written; false on timeout or error.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, MillisLeft(deadline));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Decodes a chunked body; false when it is cut short or malformed.
bool Dechunk(const std::string& raw, std::string& out) {
    out.clear();
    size_t at = 0;
    for (;;) {
        const size_t lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string::npos) return false;
        size_t size = 0;
        const std::string sizeText = raw.substr(at, lineEnd - at);
        size_t used = 0;
        try {
            size = std::stoul(sizeText, &used, 16);
        } catch (...) {
            return false;
        }
        if (used == 0) return false;
        at = lineEnd + 2;
        if (size == 0) return true;
        if (raw.size() < at + size + 2) return false;
        out.append(raw, at, size);
        at += size + 2;
    }
}

}  // namespace

bool ParseHttpUrl(const std::string& url, std::string& host, int& port, std::string& path) {
    constexpr std::string_view kScheme = "http://";
    if (url.rfind(kScheme, 0) != 0) return false;
    const std::string rest = url.substr(kScheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    path = slash == std::string::npos ? "/" : rest.substr(slash);
    port = 80;
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        const std::string portText = authority.substr(colon + 1);
        if (portText.empty() || portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        port = std::stoi(portText);
        if (port <= 0 || port > 65535) return false;
        authority = authority.substr(0, colon);
    }
    host = authority;
    return !host.empty();
}

HttpResponse HttpGet(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    std::string host, path;
    int port = 0;
    if (!ParseHttpUrl(url, host, port, path)) {
        response.error = "not an http://host[:port]/path address";
        return response;
    }
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::milliseconds(static_cast<long long>(std::max(0.0, timeoutSeconds) * 1000.0));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string portText = std::to_string(port);
    if (const int rc = ::getaddrinfo(host.c_str(), portText.c_str(), &hints, &found); rc != 0) {
        response.error = std::string("cannot resolve ") + host + ": " + ::gai_strerror(rc);
        return response;
    }
    std::string connectError = "no address to connect to";
    int fd = -1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK);
        int rc = ::connect(s, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            if (WaitFor(s, POLLOUT, deadline)) {
                int soError = 0;
                socklen_t len = sizeof soError;
                ::getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &len);
                rc = soError == 0 ? 0 : -1;
                errno = soError;
            } else {
                errno = ETIMEDOUT;
            }
        }
        if (rc == 0) {
            fd = s;
        } else {
            connectError =
                std::string("cannot connect to ") + host + ":" + portText + ": " + std::strerror(errno);
            ::close(s);
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        response.error = connectError;
        return response;
    }
    Socket socket(fd);

    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                                (port != 80 ? ":" + portText : std::string()) +
                                "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        if (!WaitFor(fd, POLLOUT, deadline)) {
            response.error = "timed out sending the request";
            return response;
        }
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            response.error = std::string("sending failed: ") + std::strerror(errno);
            return response;
        }
        sent += static_cast<size_t>(n);
    }

    std::string raw;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    long long contentLength = -1;
    for (;;) {
        if (headerEnd != std::string::npos && contentLength >= 0 &&
            raw.size() >= headerEnd + 4 + static_cast<size_t>(contentLength))
            break;
        if (!WaitFor(fd, POLLIN, deadline)) {
            response.error = "timed out waiting for the answer";
            return response;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) {
            response.error = std::string("reading failed: ") + std::strerror(errno);
            return response;
        }
        if (n == 0) break;  // the server closed: the answer is complete
        raw.append(buffer, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = raw.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string headers = Lower(raw.substr(0, headerEnd));
                const size_t at = headers.find("\r\ncontent-length:");
                if (at != std::string::npos) {
                    try {
                        contentLength = std::stoll(headers.substr(at + 17));
                    } catch (...) {
                        response.error = "a malformed Content-Length";
                        return response;
                    }
                }
            }
        }
    }
    if (headerEnd == std::string::npos) {
        response.error =
            raw.empty() ? "the server closed without answering" : "a malformed answer (no header end)";
        return response;
    }
    const std::string statusLine = raw.substr(0, raw.find("\r\n"));
    if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12) {
        response.error = "a malformed status line: " + statusLine.substr(0, 80);
        return response;
    }
    try {
        response.status = std::stoi(statusLine.substr(9, 3));
    } catch (...) {
        response.error = "a malformed status line: " + statusLine.substr(0, 80);
        return response;
    }
    std::string body = raw.substr(headerEnd + 4);
    const std::string headers = Lower(raw.substr(0, headerEnd));
    if (headers.find("\r\ntransfer-encoding: chunked") != std::string::npos) {
        std::string decoded;
        if (!Dechunk(body, decoded)) {
            response.error = "a chunked body cut short";
            return response;
        }
        body = std::move(decoded);
    } else if (contentLength >= 0) {
        if (body.size() < static_cast<size_t>(contentLength)) {
            response.error = "the body was cut short";
            return response;
        }
        body.resize(static_cast<size_t>(contentLength));
    }
    response.body = std::move(body);
    if (response.status != 200) {
        response.error = "the server answered " + statusLine.substr(9);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace sdk::remoteconfig
