#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HTTP client: what to fetch and whom to tell. Main thread only.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();  // Autoreleased.
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    [[nodiscard]] Type requestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    [[nodiscard]] const std::string& url() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setRequestData(std::string data) { data_ = std::move(data); }  // The body of a POST.
    [[nodiscard]] const std::string& requestData() const { return data_; }

    // The receiver (may be null) is kept alive until its reply has been delivered or dropped.
    void setResponseCallback(Ref* receiver, Callback callback);
    // The receiver is only watched: once it has died, the callback is never called.
    void setWeakResponseCallback(Ref* receiver, Callback callback);

    // Called by the client on the main loop; lets go of the receiver afterwards.
    void deliverResponse(HttpClient* client, HttpResponse* response);

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    std::string data_;
    Callback callback_;
    RefPtr<Ref> heldReceiver_;
    WeakPtr<Ref> watchedReceiver_;
    bool watchesReceiver_ = false;
};

}  // namespace engine
