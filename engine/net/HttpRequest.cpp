/*
 * Sets up a request's callback and hands it the reply. The two setters replace each other's
 * receiver, so a request either holds its receiver or watches it. Delivery empties the callback,
 * so a second delivery does nothing unless one is set again.
 */
#include "engine/net/HttpRequest.h"

#include <utility>

namespace engine {

HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setResponseCallback(Ref* receiver, Callback callback) {
    callback_ = std::move(callback);
    heldReceiver_ = receiver;
    watchedReceiver_ = WeakPtr<Ref>();
    watchesReceiver_ = false;
}

void HttpRequest::setWeakResponseCallback(Ref* receiver, Callback callback) {
    callback_ = std::move(callback);
    heldReceiver_.reset();
    watchedReceiver_ = WeakPtr<Ref>(receiver);
    // Tells "no receiver", where the callback still runs, from a watched receiver that has died.
    watchesReceiver_ = receiver != nullptr;
}

void HttpRequest::deliverResponse(HttpClient* client, HttpResponse* response) {
    // Moved out first: the callback may drop the last reference to this request.
    Callback callback = std::exchange(callback_, nullptr);
    const RefPtr<Ref> receiver = std::exchange(heldReceiver_, nullptr);
    if (callback && !(watchesReceiver_ && watchedReceiver_.expired())) {
        callback(client, response);
    }
}

}  // namespace engine
