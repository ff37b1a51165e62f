/*
 * Carries requests from the main thread to a background worker and brings each result back as a
 * callback on the main loop. send files the request in pending_ under a fresh id and submits a
 * plain-data job; a director task then runs dispatchReplies, which matches results to pending_ by
 * id and hands them to deliver. When a reply delay is set, results are parked in early_ until
 * dispatchOnTheirSteps reaches their step. Callbacks may send requests or destroy the client, so
 * shutDown_ is checked again after each delivery.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Director.h"
#include "engine/net/private/HttpWorker.h"

namespace engine {

namespace {

// Never destroyed: torn down among the statics at exit, the client would release its requests
// after the pool and the director had gone.
std::shared_ptr<HttpClient>& current() {
    static auto* client = new std::shared_ptr<HttpClient>();
    return *client;
}

std::optional<std::uint64_t>& delaySetting() {
    static std::optional<std::uint64_t> steps;
    return steps;
}

// Shared by every request's transfer, so a bundle of a few hundred certificates is not copied
// per request.
std::shared_ptr<const std::string>& sharedAuthorities() {
    static std::shared_ptr<const std::string> authorities;
    return authorities;
}

}  // namespace

void HttpClient::setCertificateAuthorities(std::string pem) {
    // Swaps the shared pointer and leaves the old text alone, so jobs already submitted keep the
    // authorities they were sent with.
    sharedAuthorities() =
        pem.empty() ? nullptr : std::make_shared<const std::string>(std::move(pem));
}

// The reference points into the shared text, which a later setCertificateAuthorities may free;
// copy the string to keep it.
const std::string& HttpClient::certificateAuthorities() {
    static const std::string none;
    const std::shared_ptr<const std::string>& authorities = sharedAuthorities();
    return authorities != nullptr ? *authorities : none;
}

void HttpClient::setReplyDelay(std::optional<std::uint64_t> steps) {
    delaySetting() = steps;
}

std::optional<std::uint64_t> HttpClient::replyDelay() {
    return delaySetting();
}

HttpClient* HttpClient::instance() {
    std::shared_ptr<HttpClient>& client = current();
    if (!client) {
        client = std::shared_ptr<HttpClient>(new HttpClient());
        // The task looks the client up through current() and captures nothing, so it neither keeps
        // the client alive nor holds a pointer to a destroyed one.
        client->mainLoopTask_ = Director::instance().addMainLoopTask([] {
            if (const std::shared_ptr<HttpClient>& running = current()) {
                running->dispatchReplies();
            }
        });
    }
    return client.get();
}

HttpClient::HttpClient() : worker_(std::make_unique<HttpWorker>()) {
}

HttpClient::~HttpClient() = default;

std::size_t HttpClient::readyCount() const {
    return worker_->readyCount();
}

void HttpClient::destroyInstance() {
    // Emptying current() first means a later instance() builds a new client, while this local
    // share keeps the old one alive until its state is cleared.
    std::shared_ptr<HttpClient> client = std::exchange(current(), nullptr);
    if (client) {
        Director::instance().removeMainLoopTask(client->mainLoopTask_);
        client->shutDown_ = true;
        client->pending_.clear();
        client->early_.clear();
    }
}

void HttpClient::send(HttpRequest* request) {
    // A request refused here gets no reply at all, not even a failed one.
    if (request == nullptr || shutDown_) {
        return;
    }
    HttpJob job;
    job.id = nextId_++;
    job.post = request->requestType() == HttpRequest::Type::Post;
    job.url = request->url();
    job.body = request->requestData();
    job.limits = limits_;
    job.certificateAuthorities = sharedAuthorities();
    std::optional<std::uint64_t> due;
    if (const std::optional<std::uint64_t> delay = replyDelay()) {
        // Sent at step 100 with a delay of 3, the reply is due at step 103.
        due = Director::instance().totalSteps() + *delay;
    }
    // The limits are stored with the request so that a later setLimits cannot change how long
    // awaitResult waits for it.
    pending_.emplace(job.id, Pending{RefPtr<HttpRequest>(request), due, limits_});
    worker_->submit(std::move(job));
}

void HttpClient::dispatchReplies() {
    if (pending_.empty()) {
        return;
    }
    // A callback may destroy this client; it stays alive until the walk ends.
    const std::shared_ptr<HttpClient> self = shared_from_this();
    for (HttpResult& result : worker_->takeResults()) {
        if (shutDown_) {
            return;
        }
        const auto it = pending_.find(result.id);
        if (it == pending_.end()) {
            // The request may already have been answered by the timeout reply from awaitResult;
            // its late result is dropped here.
            continue;
        }
        if (it->second.dueStep) {
            early_.emplace(result.id, std::make_unique<HttpResult>(std::move(result)));
        } else {
            deliver(result.id, std::move(result));
        }
    }
    dispatchOnTheirSteps();
}

void HttpClient::dispatchOnTheirSteps() {
    const std::uint64_t step = Director::instance().totalSteps();
    while (!shutDown_) {
        // Picks the lowest id that has a due step, which keeps the order of sending: if id 1 is
        // due at 110 and id 2 at 105, id 2 waits until 110.
        const auto due = std::find_if(pending_.begin(), pending_.end(), [](const auto& entry) {
            return entry.second.dueStep.has_value();
        });
        if (due == pending_.end() || *due->second.dueStep > step) {
            return;
        }
        // Copied out because deliver erases the entry this iterator points to.
        const std::uint64_t id = due->first;
        std::optional<HttpResult> result = awaitResult(id, due->second.limits);
        if (!result) {
            return;  // Not arrived, on a worker that cannot be waited for: the next step asks
                     // again.
        }
        deliver(id, std::move(*result));
    }
}

std::optional<HttpResult> HttpClient::awaitResult(std::uint64_t id, const HttpLimits& limits) {
    // The transfer ends by its own timeouts; the margin covers the worker's turn.
    const auto deadline = std::chrono::steady_clock::now() + limits.connectTimeout +
                          limits.totalTimeout + std::chrono::seconds(1);
    for (;;) {
        for (HttpResult& result : worker_->takeResults()) {
            early_.emplace(result.id, std::make_unique<HttpResult>(std::move(result)));
        }
        if (const auto arrived = early_.find(id); arrived != early_.end()) {
            HttpResult result = std::move(*arrived->second);
            early_.erase(arrived);
            return result;
        }
        if (!worker_->canBeWaitedFor()) {
            return std::nullopt;
        }
        // With the default limits the wait ends 16 seconds after it began: 5 to connect, 10 in
        // total and 1 of margin.
        if (std::chrono::steady_clock::now() >= deadline) {
            HttpResult late;
            late.id = id;
            late.errorText = "no reply within the timeouts";
            return late;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HttpClient::deliver(std::uint64_t id, HttpResult result) {
    // The id must be in pending_, as the iterator is used unchecked. The entry is erased before
    // the callback runs, so a callback that clears or adds to pending_ cannot disturb this
    // delivery.
    const auto it = pending_.find(id);
    const RefPtr<HttpRequest> request = std::move(it->second.request);
    pending_.erase(it);
    auto* response = new HttpResponse();
    response->init(request.get(), result.succeeded, result.responseCode, std::move(result.body),
                   std::move(result.errorText));
    request->deliverResponse(this, response);
    response->release();
}

}  // namespace engine
