#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpLimits.h"
#include "engine/net/HttpResult.h"

namespace engine {

// What the worker needs of a request: plain data, so no Ref crosses threads.
struct HttpJob {
    std::uint64_t id = 0;
    bool post = false;
    std::string url;
    std::string body;
    HttpLimits limits;
    // PEM text of the certificate authorities to trust instead of the system's; null: the
    // system's.
    std::shared_ptr<const std::string> certificateAuthorities;
};

// Runs transfers in the background, several at a time: on the desktop one thread with libcurl,
// on the web the browser's fetch(). One implementation per platform.
//
// Destroying the worker abandons its transfers and returns at once; they finish on their own,
// and results it had not handed over are dropped with them.
class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(HttpJob job);
    // Results finished since the last call; never waits for a transfer.
    [[nodiscard]] std::vector<HttpResult> takeResults();
    [[nodiscard]] std::size_t readyCount() const;
    // Whether the caller may block until a result arrives: not on the web, where transfers
    // finish only once the frame has returned to the browser.
    [[nodiscard]] bool canBeWaitedFor() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
