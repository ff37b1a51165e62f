/*
 * Runs the HTTP client against a local server on a loopback port and checks what comes back, when,
 * and on which thread. A request is sent, a worker carries out the transfer, and the finished
 * reply waits until a director step or dispatchReplies runs its callback on the calling thread.
 * Tests either wait for readiness alone, to look at the state before delivery, or run steps until
 * a condition holds. Callbacks copy replies into a vector, and a counted receiver shows whether
 * requests let go of what they hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/TestHttpServer.h"
#include "tests/support/Headless.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TestHttpServer;
using Route = TestHttpServer::Route;

// Counts its living instances, so a test can tell who still holds one. The destructor is
// protected: an instance ends by its last release, not by a delete from outside. The count has no
// lock, so receivers belong on the test's own thread.
class Receiver : public Ref {
public:
    static int alive;
    bool init() { return true; }
    Receiver() { ++alive; }

protected:
    ~Receiver() override { --alive; }
};
int Receiver::alive = 0;

// A copy of what a reply said, to be read after the callback has returned, with the thread it ran
// on.
struct Delivered {
    std::string tag;
    bool succeeded;
    long code;
    std::string body;
    std::string error;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client goes first, since its requests can still hold receivers and callbacks that
        // point into this fixture; the pool then gives up the last temporary references. Only
        // after both does a count above zero mean a leak. The server, a member, outlives this
        // step.
        HttpClient::destroyInstance();
        AutoreleasePool::instance().drain();
        EXPECT_EQ(Receiver::alive, 0);
    }

    HttpRequest::Callback record() {
        return [this](HttpClient*, HttpResponse* response) {
            delivered_.push_back({response->request()->tag(), response->succeeded(),
                                  response->responseCode(), response->body(), response->errorText(),
                                  std::this_thread::get_id()});
        };
    }

    HttpRequest* get(const std::string& url, const std::string& tag) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback(nullptr, record());
        // The request is only autoreleased: after the pool drains, the returned pointer is good
        // just as long as the client holds the request.
        HttpClient::instance()->send(request);
        return request;
    }

    // Runs steps, which deliver the replies, until the condition holds.
    static bool runFramesUntil(const std::function<bool()>& done) {
        return harness::stepUntil(done);
    }

    // Waits for the worker without delivering anything.
    static bool waitUntilReady(std::size_t count) {
        return harness::waitUntil(
            [count] { return HttpClient::instance()->readyCount() >= count; });
    }

    // Looks replies up by tag because they may arrive in another order than they were sent. The
    // pointer leads into the vector and is invalid once another reply is added; null means no such
    // reply.
    const Delivered* find(const std::string& tag) const {
        for (const Delivered& d : delivered_) {
            if (d.tag == tag) {
                return &d;
            }
        }
        return nullptr;
    }

    TestHttpServer server_;
    std::vector<Delivered> delivered_;
};

TEST_F(HttpClientTest, DeliversTheReplyOnTheMainLoopOnly) {
    server_.route("/WebTime.svc/", Route::reply(200, R"({"Year":2024})"));
    HttpRequest* request = get(server_.url("/WebTime.svc/"), "WebTime");

    // The reply has arrived at this point but no step has run, so an empty vector proves that the
    // worker does not call back by itself.
    ASSERT_TRUE(waitUntilReady(1));
    EXPECT_TRUE(delivered_.empty()) << "nothing is delivered outside dispatchReplies";
    // Takes away the reference that create() left to the pool, so the one counted below is the
    // client's.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(request->referenceCount(), 1u) << "the client holds the request";

    HttpClient::instance()->dispatchReplies();
    ASSERT_EQ(delivered_.size(), 1u);
    const Delivered& reply = delivered_[0];
    EXPECT_TRUE(reply.succeeded);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body, R"({"Year":2024})");
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.tag, "WebTime");
    EXPECT_EQ(reply.thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::instance()->pendingCount(), 0u);

    const auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].line, "GET /WebTime.svc/ HTTP/1.1");
}

TEST_F(HttpClientTest, RepliesArriveThroughTheDirectorsSteps) {
    server_.route("/WebTime.svc/", Route::reply(200, "{}"));
    get(server_.url("/WebTime.svc/"), "first");
    ASSERT_TRUE(waitUntilReady(1));
    Director::instance().step();
    ASSERT_EQ(delivered_.size(), 1u);

    // A fresh client after a shutdown is on the loop too.
    HttpClient::destroyInstance();
    get(server_.url("/WebTime.svc/"), "second");
    ASSERT_TRUE(waitUntilReady(1));
    Director::instance().step();
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[1].tag, "second");
}

// Repeatable runs: a reply comes at its request's step plus the delay, however fast or slow the
// network was, in the order of sending; one that is late is waited for at its step.
TEST_F(HttpClientTest, WithAReplyDelayEachReplyComesAtItsStepInTheOrderOfSending) {
    server_.route("/fast", Route::reply(200, "fast"));
    server_.route("/slow", Route::hanging());
    // The delay is static and applies to the class, not to one client, so the test has to set it
    // back itself.
    HttpClient::setReplyDelay(3);
    HttpLimits limits;
    // The hanging route never replies, so this timeout is what ends "slow", with a failed reply.
    limits.totalTimeout = 300ms;
    HttpClient::instance()->setLimits(limits);
    Director& director = Director::instance();
    const std::uint64_t sentAt = director.totalSteps();
    get(server_.url("/slow"), "slow");
    get(server_.url("/fast"), "fast");
    ASSERT_TRUE(waitUntilReady(1));
    std::vector<std::uint64_t> steps;
    // The bound of ten steps turns a reply that never comes into a failed assertion instead of an
    // endless loop.
    while (delivered_.size() < 2 && director.totalSteps() < sentAt + 10) {
        director.step();
        // Resizing fills just the new slots with the current step and leaves older ones alone.
        // When both replies come in step sentAt + 4, the size goes from 0 to 2 and both slots get
        // that number.
        steps.resize(delivered_.size(), director.totalSteps());
    }
    // Placed ahead of the assertions below, which leave the test on failure and would carry the
    // delay into later tests.
    HttpClient::setReplyDelay(std::nullopt);
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[0].tag, "slow");
    EXPECT_FALSE(delivered_[0].succeeded) << "waited for until its timeout";
    EXPECT_EQ(delivered_[1].tag, "fast");
    EXPECT_TRUE(delivered_[1].succeeded);
    // Sent between steps: three whole steps run without them, the fourth's input has them.
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{sentAt + 4, sentAt + 4}));
}

TEST_F(HttpClientTest, BrokenServersAndBadUrlsGiveFailedReplies) {
    // The limit is inclusive: 65536 bytes pass and 65537 fail. The chunked reply of 262144 bytes
    // announces no length, so the client can notice the excess only while receiving.
    const std::size_t cap = HttpClient::instance()->limits().maxBodyBytes;
    EXPECT_EQ(cap, 64u * 1024u);
    server_.route("/500", Route::reply(500, "oops"));
    server_.route("/at-cap", Route::reply(200, std::string(cap, 'a')));
    server_.route("/over-cap", Route::reply(200, std::string(cap + 1, 'a')));
    server_.route("/over-cap-chunked", Route::chunkedReply(std::string(4 * cap, 'a')));
    // Announces 1000 bytes and closes after 400, so the status arrives intact and the body does
    // not.
    server_.route("/cut-short", Route::cutShort(std::string(1000, 'a'), 400));
    server_.route("/redirect", Route::redirect("/target"));
    server_.route("/target", Route::reply(200, "followed"));

    struct Case {
        std::string tag;
        std::string url;
        bool succeeded;
        // The status the server sent, even if the transfer failed afterwards, as with 200 for a
        // body over the cap; 0 when no status line came at all.
        long code;
    };
    // substr(4) drops "http" from the server's address, so the capital and ftp variants aim at the
    // same live port and differ in the scheme alone.
    const std::vector<Case> cases = {
        {"refused", TestHttpServer::refusingUrl(), false, 0},
        {"500", server_.url("/500"), false, 500},
        {"404", server_.url("/nowhere"), false, 404},
        {"at cap", server_.url("/at-cap"), true, 200},
        {"scheme in capitals", "HTTP" + server_.url("/at-cap").substr(4), true, 200},
        {"over cap", server_.url("/over-cap"), false, 200},
        {"over cap, chunked", server_.url("/over-cap-chunked"), false, 200},
        {"cut short", server_.url("/cut-short"), false, 200},
        {"redirect", server_.url("/redirect"), false, 302},
        {"file scheme", "file:///etc/passwd", false, 0},
        {"ftp scheme", "ftp" + server_.url("/target").substr(4), false, 0},
        {"empty", "", false, 0},
        {"no host", "http://", false, 0},
    };
    for (const Case& c : cases) {
        get(c.url, c.tag);
    }
    // Even addresses that cannot be requested, such as the empty one, must yield a reply;
    // otherwise the count would never reach the number of cases.
    ASSERT_TRUE(runFramesUntil([&] { return delivered_.size() == cases.size(); }));

    for (const Case& c : cases) {
        const Delivered* reply = find(c.tag);
        ASSERT_NE(reply, nullptr) << c.tag;
        EXPECT_EQ(reply->succeeded, c.succeeded) << c.tag;
        EXPECT_EQ(reply->code, c.code) << c.tag;
        // Error text and success exclude each other, so statuses such as 302, 404 and 500 carry a
        // text as well.
        EXPECT_EQ(reply->error.empty(), c.succeeded) << c.tag << ": " << reply->error;
    }
    EXPECT_EQ(find("500")->body, "oops");
    EXPECT_EQ(find("at cap")->body.size(), cap);
    EXPECT_NE(find("over cap, chunked")->error.find("larger than"), std::string::npos);
    EXPECT_EQ(find("file scheme")->body, "") << "local files stay unread";
    std::vector<std::string> lines;
    for (const auto& received : server_.received()) {
        lines.push_back(received.line);
    }
    // The eight are 500, 404, at cap in both spellings, over cap in both forms, cut short and the
    // redirect. The refused address has another port, and the file, ftp, empty and hostless ones
    // send no request.
    EXPECT_EQ(lines.size(), 8u) << "no redirect followed, no other scheme spoken to the server";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GET /target HTTP/1.1"), 0);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    const HttpLimits defaults = HttpClient::instance()->limits();
    EXPECT_EQ(defaults.connectTimeout, 5000ms);
    EXPECT_EQ(defaults.totalTimeout, 10000ms);

    // Starts from the defaults so that only the total time changes. The server accepts the
    // connection and stays silent, so it is this limit that runs out.
    HttpLimits limits = defaults;
    limits.totalTimeout = 300ms;
    HttpClient::instance()->setLimits(limits);
    server_.route("/hang", Route::hanging());

    // Taken before sending, so the measured time covers the whole transfer and cannot be less than
    // the timeout.
    const auto start = std::chrono::steady_clock::now();
    get(server_.url("/hang"), "hang");
    ASSERT_TRUE(runFramesUntil([&] { return !delivered_.empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(delivered_[0].succeeded);
    EXPECT_EQ(delivered_[0].code, 0);
    EXPECT_NE(delivered_[0].error.find("timed out"), std::string::npos) << delivered_[0].error;
}

TEST_F(HttpClientTest, ReceiverIsHeldOrWatched) {
    server_.route("/ok", Route::reply(200, "ok"));
    int heldCalls = 0;
    int watchedCalls = 0;
    int diedCalls = 0;

    // Only the pool and the request hold this one. The strong callback keeps it alive through the
    // drain and until the reply is done.
    auto* held = createAutoreleased<Receiver>();
    HttpRequest* heldRequest = HttpRequest::create();
    heldRequest->setUrl(server_.url("/ok"));
    heldRequest->setResponseCallback(held, [&](HttpClient*, HttpResponse*) { ++heldCalls; });

    // The test's own reference keeps this one alive; the weak callback adds none.
    RefPtr<Receiver> watched(createAutoreleased<Receiver>());
    HttpRequest* watchedRequest = HttpRequest::create();
    watchedRequest->setUrl(server_.url("/ok"));
    watchedRequest->setWeakResponseCallback(watched.get(),
                                            [&](HttpClient*, HttpResponse*) { ++watchedCalls; });

    // Nothing but the pool holds this receiver, so it dies at the drain and its callback must be
    // skipped when the reply comes.
    auto* dies = createAutoreleased<Receiver>();
    HttpRequest* diesRequest = HttpRequest::create();
    diesRequest->setUrl(server_.url("/ok"));
    diesRequest->setWeakResponseCallback(dies, [&](HttpClient*, HttpResponse*) { ++diedCalls; });

    // Sent before the drain, because the requests themselves are autoreleased and need the client
    // to hold them.
    for (HttpRequest* request : {heldRequest, watchedRequest, diesRequest}) {
        HttpClient::instance()->send(request);
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Receiver::alive, 2) << "the held receiver survives; the watched one that nobody "
                                     "holds dies";

    // Waits for no pending requests rather than for a number of calls, since one of the three
    // replies calls nobody.
    ASSERT_TRUE(runFramesUntil([] { return HttpClient::instance()->pendingCount() == 0; }));
    EXPECT_EQ(heldCalls, 1);
    EXPECT_EQ(watchedCalls, 1);
    EXPECT_EQ(diedCalls, 0);
    EXPECT_EQ(Receiver::alive, 1) << "the held receiver is let go after its reply";
}

TEST_F(HttpClientTest, ShutdownDropsRepliesAndDoesNotWaitForTransfers) {
    server_.route("/hang", Route::hanging());
    server_.route("/ok", Route::reply(200, "ok"));
    // Transfers that would hang for an hour: a shutdown that waited for them would hang the test.
    HttpLimits patient = HttpClient::instance()->limits();
    patient.totalTimeout = std::chrono::hours(1);
    HttpClient::instance()->setLimits(patient);
    int calls = 0;
    for (const char* path : {"/hang", "/hang", "/ok"}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server_.url(path));
        request->setResponseCallback(createAutoreleased<Receiver>(),
                                     [&](HttpClient*, HttpResponse*) { ++calls; });
        HttpClient::instance()->send(request);
    }
    AutoreleasePool::instance().drain();
    // One reply is ready but not delivered, so the shutdown meets a finished request as well as
    // running ones.
    ASSERT_TRUE(waitUntilReady(1));
    // The server notes a request before leaving it hanging, so three entries mean that both
    // endless transfers are truly under way.
    ASSERT_TRUE(harness::waitUntil([&] { return server_.received().size() >= 3; }));

    HttpClient::destroyInstance();
    EXPECT_EQ(Receiver::alive, 0) << "dropped requests let go of their receivers";

    // instance() makes a new client here, which must not inherit the old one's ready reply.
    HttpClient::instance()->dispatchReplies();
    EXPECT_EQ(calls, 0) << "the ready reply went with the old client";

    get(server_.url("/ok"), "fresh");
    ASSERT_TRUE(runFramesUntil([&] { return !delivered_.empty(); }));
    EXPECT_TRUE(delivered_[0].succeeded) << "a fresh client works";
}

TEST_F(HttpClientTest, CallbackMayShutTheClientDown) {
    server_.route("/ok", Route::reply(200, "ok"));
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server_.url("/ok"));
        request->setResponseCallback(createAutoreleased<Receiver>(),
                                     [&](HttpClient* client, HttpResponse* response) {
                                         ++calls;
                                         EXPECT_TRUE(response->succeeded());
                                         // Destroys the client while its own dispatchReplies is
                                         // running. The pointer passed in must stay usable until
                                         // the callback returns, and it reports nothing pending.
                                         HttpClient::destroyInstance();
                                         EXPECT_EQ(client->pendingCount(), 0u);
                                     });
        HttpClient::instance()->send(request);
    }
    AutoreleasePool::instance().drain();
    // Both replies have to be ready, so that the second is waiting in the same dispatch when the
    // first callback shuts the client down.
    ASSERT_TRUE(waitUntilReady(2));

    HttpClient::instance()->dispatchReplies();
    EXPECT_EQ(calls, 1) << "the reply after the shutdown is dropped";
    EXPECT_EQ(Receiver::alive, 0);

    get(server_.url("/ok"), "fresh");
    ASSERT_TRUE(runFramesUntil([&] { return !delivered_.empty(); }));
    EXPECT_TRUE(delivered_[0].succeeded);
}

TEST_F(HttpClientTest, PostSendsItsBody) {
    server_.route("/form", Route::reply(200, "thanks"));
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::Post);
    request->setUrl(server_.url("/form"));
    request->setRequestData("score=1200&stage=4");
    request->setResponseCallback(nullptr, record());
    HttpClient::instance()->send(request);

    ASSERT_TRUE(runFramesUntil([&] { return !delivered_.empty(); }));
    EXPECT_TRUE(delivered_[0].succeeded);
    const auto received = server_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].line, "POST /form HTTP/1.1");
    // The server reads as much body as Content-Length announces, so a match of these 18 bytes
    // shows that both the length and the data were sent.
    EXPECT_EQ(received[0].body, "score=1200&stage=4");
}

}  // namespace
}  // namespace engine
