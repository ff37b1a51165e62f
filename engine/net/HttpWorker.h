#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How long a transfer may take and how much it may bring back.
struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBodyBytes = std::size_t{64} * 1024;
};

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

struct HttpResult {
    std::uint64_t id = 0;
    bool succeeded = false;
    long responseCode = 0;  // 0 when no HTTP reply arrived.
    std::string body;
    std::string errorText;  // Empty on success.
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
