#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests and benchmarks. Each path is
// answered the way its route says, including the ways a broken server misbehaves.
class TestHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::string headers;       // Extra header lines, each ending in "\r\n".
        bool hang = false;         // Read the request, never answer.
        bool chunked = false;      // No Content-Length: the size is not known up front.
        std::size_t sendOnly = 0;  // Non-zero: close after this many body bytes (cut short).

        static Route reply(int status, std::string body);
        static Route hanging();
        static Route chunkedReply(std::string body);
        static Route cutShort(std::string body, std::size_t sent);
        static Route redirect(const std::string& location);
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void route(const std::string& path, Route route);  // Unknown paths get 404.
    [[nodiscard]] std::string url(const std::string& path) const;
    struct Received {
        std::string line;  // "GET /path HTTP/1.1"
        std::string body;
    };
    [[nodiscard]] std::vector<Received> received() const;

    // A loopback address where nothing listens.
    [[nodiscard]] static std::string refusingUrl();

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Received> received_;
    std::vector<int> hanging_;
    std::thread thread_;
};

}  // namespace engine::testing
