/*
 * Runs all transfers of a worker on one detached thread that drives a libcurl multi handle. submit
 * queues a job under the mutex and wakes the thread; run turns jobs into easy handles, lets
 * libcurl advance them and moves each outcome into results, which takeResults empties. Shared is
 * owned jointly by the HttpWorker and the thread, so the destructor only raises stopping and wakes
 * the loop, and the last owner frees the multi handle. While the thread runs, waking is the only
 * use other threads make of that handle.
 */
#include "engine/net/private/HttpWorker.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

// One transfer in flight, owned by the worker thread.
struct Transfer {
    HttpJob job;
    std::string body;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// libcurl calls this once per chunk, so the cap is checked against the running total. With a cap
// of 65536, 60000 bytes held and 6000 arriving make 66000 and abort; a total of exactly 65536 is
// accepted.
size_t collectBody(char* data, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->job.limits.maxBodyBytes) {
        // Lets finishTransfer report the size as the cause, since libcurl itself sees only a
        // failed write.
        transfer->bodyTooLarge = true;
        return 0;  // Aborts the transfer.
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Returns a configured handle that the caller must clean up, or null when libcurl cannot create
// one.
CURL* startTransfer(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return nullptr;
    }
    const HttpJob& job = transfer.job;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect therefore comes back as an ordinary reply, and finishTransfer turns a 302 into
    // the failure "HTTP status 302".
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole
    // multithreaded process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(job.limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.totalTimeout.count()));
    // Refuses a declared oversized body before it is read; collectBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(job.limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    // libcurl keeps this address and that of the error buffer, so the Transfer must stay in place
    // until the handle is cleaned up; run holds it by unique_ptr for that reason.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Aerolance");
    if (job.certificateAuthorities != nullptr) {
        // The cast only satisfies the field's non-const type: CURL_BLOB_COPY makes libcurl take
        // its own copy.
        curl_blob authorities{const_cast<char*>(job.certificateAuthorities->data()),
                              job.certificateAuthorities->size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
        // Only these: neither the file nor the folder libcurl was built to look in.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    if (job.post) {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the
        // body would be cut at its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.body.c_str());
    }
    return easy;
}

HttpResult finishTransfer(Transfer& transfer, CURL* easy, CURLcode code) {
    HttpResult result;
    result.id = transfer.job.id;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
    // Size comes first because an oversized body also ends with an error code and would otherwise
    // be reported as a generic transfer error.
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.errorText =
            "reply body larger than " + std::to_string(transfer.job.limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.errorText =
            transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
    } else if (result.responseCode < 200 || result.responseCode > 299) {
        result.errorText = "HTTP status " + std::to_string(result.responseCode);
    } else {
        result.succeeded = true;
    }
    // The body is passed on for failures too, so a callback can read the page that came with a
    // 404.
    result.body = std::move(transfer.body);
    return result;
}

}  // namespace

struct HttpWorker::Shared {
    Shared() : multi(curl_multi_init()) {}
    // Easy handles must be detached before this runs; run does so before it returns.
    ~Shared() { curl_multi_cleanup(multi); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    void run();
    std::vector<HttpJob> takeJobs();
    void wake() { curl_multi_wakeup(multi); }

    CURLM* const multi;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;  // Guards jobs and results; held only to move them.
    std::vector<HttpJob> jobs;
    std::vector<HttpResult> results;
};

std::vector<HttpJob> HttpWorker::Shared::takeJobs() {
    std::lock_guard<std::mutex> lock(mutex);
    // Takes the whole queue at once, so submit is never blocked while libcurl works.
    return std::exchange(jobs, {});
}

void HttpWorker::Shared::run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    while (!stopping) {
        for (HttpJob& job : takeJobs()) {
            auto transfer = std::make_unique<Transfer>();
            transfer->job = std::move(job);
            CURL* easy = startTransfer(*transfer);
            if (easy == nullptr || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                // Accepts null, so both failures share this path, and the request still gets a
                // failed result.
                curl_easy_cleanup(easy);
                HttpResult failed;
                failed.id = transfer->job.id;
                failed.errorText = "cannot start the transfer";
                std::lock_guard<std::mutex> lock(mutex);
                results.push_back(std::move(failed));
                continue;
            }
            // Keyed by handle because a completion message identifies its transfer only by that.
            active.emplace(easy, std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Handle and code are copied out first, since removing the handle invalidates the
            // message. The Transfer is erased last because the handle points into it.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            HttpResult result = finishTransfer(*active.at(easy), easy, code);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            active.erase(easy);
            std::lock_guard<std::mutex> lock(mutex);
            results.push_back(std::move(result));
        }

        // Sleeps until a socket is ready, a timeout is due, or submit or stop wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still active at shutdown are closed without posting a result.
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

HttpWorker::HttpWorker() {
    static std::once_flag globalInit;
    // Must come before the first Shared, whose constructor already calls libcurl.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_ = std::make_shared<Shared>();
    // The thread keeps its own share, so it may outlive this object.
    std::thread([shared = shared_] { shared->run(); }).detach();
}

HttpWorker::~HttpWorker() {
    // Set before the wake-up; in the other order the thread could find it still false and sleep
    // again for up to a second.
    shared_->stopping = true;
    shared_->wake();
}

void HttpWorker::submit(HttpJob job) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
    }
    // A wake-up sent while the thread is not polling makes its next poll return at once, so the
    // new job is not left waiting.
    shared_->wake();
}

std::vector<HttpResult> HttpWorker::takeResults() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return std::exchange(shared_->results, {});
}

std::size_t HttpWorker::readyCount() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->results.size();
}

bool HttpWorker::canBeWaitedFor() const {
    return true;
}

}  // namespace engine
