#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/net/HttpLimits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpResult.h"

namespace engine {

class HttpWorker;

// Runs requests on a background thread and delivers each reply on the main loop.
//
// Only http and https, no redirects, connect and total timeouts and a cap on the body (see
// HttpLimits). Every failure, including a malformed URL, arrives as a failed reply. Replies are
// handed over by `dispatchReplies`, which never waits for the network; the client runs it as
// one of the director's main-loop tasks. Main thread only.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    // Creates the client on first use, and again after destroyInstance.
    static HttpClient* instance();
    // Shuts the client down without waiting: pending replies are dropped (their callbacks are
    // never called) and running transfers are abandoned in the background. Safe inside a
    // reply callback; the replies after it in the same dispatch are dropped too.
    static void destroyInstance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Retains the request until its reply has been delivered or dropped.
    void send(HttpRequest* request);
    // Delivers the replies that have arrived, in the order they finished. Runs every step.
    void dispatchReplies();

    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }  // Not delivered.
    [[nodiscard]] std::size_t readyCount() const;
    // Repeatable runs (headless, replays): each reply is delivered in the input phase of the step
    // that comes `steps` steps after the one that sent its request, in the order of sending; a
    // reply that has not arrived by then is waited for (no longer than its own timeouts). On the
    // web, whose transfers finish only between frames, it is delivered at the first step after
    // that which finds it. Nothing:
    // each reply as soon as it arrives. A setting of the process, kept by every client; applies to
    // the requests sent after the change.
    static void setReplyDelay(std::optional<std::uint64_t> steps);
    [[nodiscard]] static std::optional<std::uint64_t> replyDelay();
    // The certificate authorities that https transfers of every client trust, as PEM text, for
    // a system whose store libcurl cannot find (Android); empty: the system's. Applies to the
    // requests sent after the change.
    static void setCertificateAuthorities(std::string pem);
    [[nodiscard]] static const std::string& certificateAuthorities();

    // Applies to the requests sent after the change.
    void setLimits(const HttpLimits& limits) { limits_ = limits; }
    [[nodiscard]] const HttpLimits& limits() const { return limits_; }

private:
    struct Pending {
        RefPtr<HttpRequest> request;
        std::optional<std::uint64_t> dueStep;  // With a reply delay.
        HttpLimits limits;
    };

    HttpClient();
    void dispatchOnTheirSteps();
    // Waits for request `id`'s result among the worker's, keeping the others for their turn.
    // Nothing when it has not arrived and the worker cannot be waited for.
    std::optional<HttpResult> awaitResult(std::uint64_t id, const HttpLimits& limits);
    void deliver(std::uint64_t id, HttpResult result);

    std::unique_ptr<HttpWorker> worker_;
    HttpLimits limits_;
    std::map<std::uint64_t, Pending> pending_;                    // By id: the order of sending.
    std::map<std::uint64_t, std::unique_ptr<HttpResult>> early_;  // Arrived before their step.
    std::uint64_t nextId_ = 1;
    int mainLoopTask_ = 0;
    bool shutDown_ = false;
};

}  // namespace engine
