#pragma once
// A local HTTP server for the tests of the remote configuration fetch.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace sdk::remoteconfig {

// A one-connection HTTP server on 127.0.0.1: answers the first request with a canned reply (or stays
// silent), then closes. Every wait is bounded, so a test that never connects still ends.
class LocalServer {
public:
    enum class Mode { Reply, Silent, Stream };
    explicit LocalServer(std::string reply, bool silent = false)
        : LocalServer(std::move(reply), silent ? Mode::Silent : Mode::Reply) {}
    LocalServer(std::string reply, Mode mode) : reply_(std::move(reply)), mode_(mode) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        thread_.join();
        ::close(listen_);
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& Request() const { return request_; }
    // Whether a client has connected; safe to ask while the server still runs.
    bool Connected() const { return connected_.load(); }
    // Whether a silent server holds a connection the client has not given up yet; safe to ask while the
    // server still runs.
    bool Holding() const { return holding_.load(); }

private:
    void Serve() {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return;
        const int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0) return;
        connected_ = true;
        char buffer[2048];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request_.find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 200) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request_.append(buffer, static_cast<size_t>(n));
        }
        if (mode_ == Mode::Silent) {
            // Hold the connection until the client gives up.
            holding_ = true;
            pollfd c{client, POLLIN, 0};
            ::poll(&c, 1, 5000);
            holding_ = false;
        } else if (mode_ == Mode::Stream) {
            // The reply's head, then an endless body: until the client hangs up, 64 MiB or 5 s.
            ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            const std::string piece(4096, ' ');
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            for (int i = 0; i < 16384 && std::chrono::steady_clock::now() < until; ++i) {
                pollfd c{client, POLLOUT, 0};
                if (::poll(&c, 1, 200) <= 0) continue;
                if (::send(client, piece.data(), piece.size(), MSG_NOSIGNAL) <= 0) break;
            }
        } else {
            ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    std::string reply_;
    Mode mode_;
    int listen_ = -1;
    int port_ = 0;
    std::string request_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> holding_{false};
    std::thread thread_;
};

}  // namespace sdk::remoteconfig
