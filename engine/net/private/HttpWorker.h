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

// One background thread that runs transfers with libcurl, several at a time.
//
// Destroying the worker tells the thread to abandon its transfers and returns at once; the
// thread finishes on its own, and results it had not handed over are dropped with it.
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

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
