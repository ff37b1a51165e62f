/*
 * A small HTTP server for tests that answers from a table of canned routes on a loopback port. One
 * background thread accepts connections and serves them one after another: it reads the request,
 * notes it, looks up the path and writes the reply or leaves the connection hanging. The test
 * thread adds routes and reads the notes through a mutex shared with that thread. A route has to
 * be added before its request arrives, or the answer is 404.
 */
#include "tests/engine/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace engine::testing {

namespace {

int bindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Zero-initialised, so the port stays 0 and the system picks a free one; getsockname below
    // finds out which. This lets several servers run side by side.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; without it, SIGPIPE could end the whole test process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;  // The client gave up, as it should past the cap.
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The request head and as much of its body as Content-Length announces; "" when the client
// closed or stalled.
std::string readRequest(int fd) {
    std::string request;
    char buffer[1024];
    auto complete = [&request] {
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) {
            return false;
        }
        const std::size_t field = request.find("Content-Length: ");
        // Without the field, find gives npos, which is not below end, so the length is 0. The 16
        // skips "Content-Length: ", and stoul stops at the line's end. With the head ending at 100
        // and a length of 18, 100 + 4 + 18 = 122 bytes are needed.
        const std::size_t length = field < end ? std::stoul(request.substr(field + 16)) : 0;
        return request.size() >= end + 4 + length;
    };
    while (!complete()) {
        pollfd ready{fd, POLLIN, 0};
        // The two seconds apply to each wait for data, not to the whole request.
        if (poll(&ready, 1, 2000) <= 0) {
            return "";
        }
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return "";
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

}  // namespace

TestHttpServer::Route TestHttpServer::Route::reply(int status, std::string body) {
    Route route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

TestHttpServer::Route TestHttpServer::Route::hanging() {
    Route route;
    route.hang = true;
    return route;
}

TestHttpServer::Route TestHttpServer::Route::chunkedReply(std::string body) {
    Route route = reply(200, std::move(body));
    route.chunked = true;
    return route;
}

TestHttpServer::Route TestHttpServer::Route::cutShort(std::string body, std::size_t sent) {
    Route route = reply(200, std::move(body));
    // The reply still announces the full body's length; 0 would mean sending all of it.
    route.sendOnly = sent;
    return route;
}

TestHttpServer::Route TestHttpServer::Route::redirect(const std::string& location) {
    Route route = reply(302, "");
    route.headers = "Location: " + location + "\r\n";
    return route;
}

TestHttpServer::TestHttpServer() {
    listener_ = bindLoopback(port_);
    // Listening begins before the thread starts and the constructor returns, so a client can
    // connect right away and wait in the queue.
    listen(listener_, 16);
    thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
    // The flag must be set before the join, or the thread would not end. The sockets are closed
    // after it, when the thread can no longer use them; that is also why hanging_ needs no lock.
    stopping_ = true;
    thread_.join();
    close(listener_);
    for (int fd : hanging_) {
        close(fd);
    }
}

void TestHttpServer::route(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<TestHttpServer::Received> TestHttpServer::received() const {
    // Returns a copy made under the lock, since the serving thread may add a request at any
    // moment.
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::string TestHttpServer::refusingUrl() {
    int port = 0;
    const int fd = bindLoopback(port);
    close(fd);  // Bound, never listened on, now closed: connecting is refused.
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

void TestHttpServer::serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // Wakes up every 20 ms without a connection, so the destructor's flag is soon noticed.
        if (poll(&ready, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            answer(connection);
        }
    }
}

void TestHttpServer::answer(int connection) {
    const std::string request = readRequest(connection);
    const std::string requestLine = request.substr(0, request.find("\r\n"));
    // Takes the text between the first and last space: in "GET /a HTTP/1.1" these are at 3 and 6,
    // so two characters from 4 give "/a". For an empty request npos + 1 wraps to 0 and the path is
    // empty.
    const std::size_t pathStart = requestLine.find(' ') + 1;
    const std::string path = requestLine.substr(pathStart, requestLine.rfind(' ') - pathStart);

    Route route;
    bool known = false;
    {
        // The lock covers the note and the copy of the route, not the sending, so a slow client
        // does not hold up the test thread.
        std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t bodyStart = request.find("\r\n\r\n");
        received_.push_back({requestLine, bodyStart == std::string::npos
                                              ? std::string()
                                              : request.substr(bodyStart + 4)});
        const auto it = routes_.find(path);
        known = it != routes_.end();
        if (known) {
            route = it->second;
        }
    }
    if (!known) {
        route.status = 404;
        route.body = "not found";
    }
    if (route.hang) {
        // Left open without an answer until the destructor closes it; the thread is free for the
        // next connection.
        hanging_.push_back(connection);
        return;
    }

    std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n" + route.headers +
                        "Connection: close\r\n";
    if (route.chunked) {
        reply += "Transfer-Encoding: chunked\r\n\r\n";
        // Each piece is preceded by its size in hexadecimal, so a full one of 4096 bytes starts
        // with "1000". The empty chunk after the loop marks the end.
        for (std::size_t at = 0; at < route.body.size(); at += 4096) {
            const std::string piece = route.body.substr(at, 4096);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            reply += size + piece + "\r\n";
        }
        reply += "0\r\n\r\n";
    } else {
        // The length is that of the whole body even when only part is sent: 1000 announced and 400
        // sent makes the close below look like a broken transfer.
        reply += "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n";
        reply += route.sendOnly != 0 ? route.body.substr(0, route.sendOnly) : route.body;
    }
    sendAll(connection, reply);
    close(connection);
}

}  // namespace engine::testing
