#include "engine/net/HttpClient.h"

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

}  // namespace

HttpClient* HttpClient::instance() {
    std::shared_ptr<HttpClient>& client = current();
    if (!client) {
        client = std::shared_ptr<HttpClient>(new HttpClient());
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
    std::shared_ptr<HttpClient> client = std::exchange(current(), nullptr);
    if (client) {
        Director::instance().removeMainLoopTask(client->mainLoopTask_);
        client->shutDown_ = true;
        client->pending_.clear();
    }
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr || shutDown_) {
        return;
    }
    HttpJob job;
    job.id = nextId_++;
    job.post = request->requestType() == HttpRequest::Type::Post;
    job.url = request->url();
    job.body = request->requestData();
    job.limits = limits_;
    pending_.emplace(job.id, request);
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
        auto it = pending_.find(result.id);
        if (it == pending_.end()) {
            continue;
        }
        const RefPtr<HttpRequest> request = std::move(it->second);
        pending_.erase(it);

        auto* response = new HttpResponse();
        response->init(request.get(), result.succeeded, result.responseCode, std::move(result.body),
                       std::move(result.errorText));
        request->deliverResponse(this, response);
        response->release();
    }
}

}  // namespace engine
