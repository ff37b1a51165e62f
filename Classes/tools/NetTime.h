#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// One request for today's date from the time service. Never added to a scene: the pending
// request keeps it alive until the reply. The target is only watched, so a reply that comes
// after the target has left the running scene is dropped.
class NetTime : public engine::Node {
public:
    static NetTime* create() { return engine::createAutoreleased<NetTime>(); }
    bool init() override;

    // Sends the request and calls `(target->*callback)(this)` once a good reply has been read.
    template <class T>
    void requestNetTime(T* target, void (T::*callback)(NetTime*)) {
        requestNetTime();
        target_ = engine::WeakPtr<engine::Node>(target);
        callback_ = [callback](engine::Node* node, NetTime* time) {
            (static_cast<T*>(node)->*callback)(time);
        };
    }
    void requestNetTime();  // GET <time service>/WebTime.svc/, tag "WebTime".
    void onHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);
    // True when the text is a JSON object whose six members are all integers (then copied).
    bool readJson(const std::string& text);

    int m_year = 0;
    int m_mon = 0;
    int m_day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

protected:
    ~NetTime() override;

private:
    engine::WeakPtr<engine::Node> target_;
    std::function<void(engine::Node*, NetTime*)> callback_;
};
