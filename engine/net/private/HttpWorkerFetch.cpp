/*
 * Passes jobs to JavaScript functions as plain integers and pointers, and collects finished
 * transfers from them. A worker number accompanies each call and keeps the transfers of different
 * workers apart. Results come back in two steps: peek reports the sizes, then take fills buffers
 * allocated to match.
 */
#include <algorithm>
#include <climits>

#include "engine/net/private/HttpWorker.h"

// The web's transfers run in the browser (private/HttpFetch.js), which finishes them between
// frames; the worker takes what has finished. There is no thread: the page's own event loop is
// the background.

extern "C" {
void aerolance_http_start(int worker, int id, int post, const char* url, const char* body,
                          int bodySize, int connectMs, int totalMs, int maxBytes);
int aerolance_http_peek(int worker, int* id, int* status, int* ok, int* bodySize, int* errorSize);
void aerolance_http_take(int worker, char* body, char* error, int errorSize);
int aerolance_http_count(int worker);
void aerolance_http_drop(int worker);
}

namespace engine {

struct HttpWorker::Shared {
    int worker = 0;
};

namespace {

// Limits only the upper end: 3000000000 becomes 2147483647.
int clampToInt(long long value) {
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

}  // namespace

HttpWorker::HttpWorker() : shared_(std::make_shared<Shared>()) {
    static int nextWorker = 1;
    shared_->worker = nextWorker++;
}

HttpWorker::~HttpWorker() {
    aerolance_http_drop(shared_->worker);
}

// The text pointers refer to this function's own job and are valid only until it returns.
void HttpWorker::submit(HttpJob job) {
    // Browsers keep their own certificate store; the job's authorities are for libcurl.
    aerolance_http_start(shared_->worker, static_cast<int>(job.id), job.post ? 1 : 0,
                         job.url.c_str(), job.body.data(), static_cast<int>(job.body.size()),
                         clampToInt(job.limits.connectTimeout.count()),
                         clampToInt(job.limits.totalTimeout.count()),
                         clampToInt(static_cast<long long>(job.limits.maxBodyBytes)));
}

std::vector<HttpResult> HttpWorker::takeResults() {
    std::vector<HttpResult> results;
    int id = 0;
    int status = 0;
    int ok = 0;
    int bodySize = 0;
    int errorSize = 0;
    // Zero means nothing more has finished. Each pass must take the result it peeked at, or the
    // loop would see the same one again.
    while (aerolance_http_peek(shared_->worker, &id, &status, &ok, &bodySize, &errorSize) != 0) {
        HttpResult result;
        result.id = static_cast<std::uint64_t>(id);
        result.responseCode = status;
        result.succeeded = ok != 0;
        result.body.resize(static_cast<std::size_t>(bodySize));
        std::string error(static_cast<std::size_t>(errorSize), '\0');
        aerolance_http_take(shared_->worker, result.body.data(), error.data(), errorSize);
        // Reading as a C string stops at the first zero byte, so padding from the buffer stays out
        // of the message.
        result.errorText = error.c_str();
        results.push_back(std::move(result));
    }
    return results;
}

std::size_t HttpWorker::readyCount() const {
    return static_cast<std::size_t>(aerolance_http_count(shared_->worker));
}

// Blocking here would keep the browser from finishing the very transfer being waited for, so
// awaitResult returns and tries again on a later step.
bool HttpWorker::canBeWaitedFor() const {
    return false;
}

}  // namespace engine
