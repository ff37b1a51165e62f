#include "engine/net/HttpClient.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Director.h"

namespace engine {

namespace {

// Never destroyed: torn down among the statics at exit, the client would release its requests
// after the pool and the director had gone.
std::shared_ptr<HttpClient>& current() {
    static auto* client = new std::shared_ptr<HttpClient>();
    return *client;
}

// Shared by every request's transfer, so a bundle of a few hundred certificates is not copied
// per request.
std::shared_ptr<const std::string>& sharedAuthorities() {
    static std::shared_ptr<const std::string> authorities;
    return authorities;
}

}  // namespace

void HttpClient::setCertificateAuthorities(std::string pem) {
    sharedAuthorities() =
        pem.empty() ? nullptr : std::make_shared<const std::string>(std::move(pem));
}

const std::string& HttpClient::certificateAuthorities() {
    static const std::string none;
    const std::shared_ptr<const std::string>& authorities = sharedAuthorities();
    return authorities != nullptr ? *authorities : none;
}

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
    job.certificateAuthorities = sharedAuthorities();
    pending_.emplace(job.id, request);
    worker_.submit(std::move(job));
}

void HttpClient::dispatchReplies() {
    if (pending_.empty()) {
        return;
    }
    // A callback may destroy this client; it stays alive until the walk ends.
    const std::shared_ptr<HttpClient> self = shared_from_this();
    for (HttpResult& result : worker_.takeResults()) {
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
