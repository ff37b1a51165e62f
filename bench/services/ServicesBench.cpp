// What the services cost the main loop: a store write with its flush, and the HTTP client's
// turn in a frame with nothing to deliver, with a transfer under way, and with one reply.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/net/TestHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::testing::TestHttpServer;

// Returns the path of a new, empty folder. mkdtemp writes the generated name over the six X's in
// pattern itself, so the same string then holds the real path. An empty result means that the
// folder could not be made.
std::string scratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "services-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void BM_StoreWriteAndFlush(benchmark::State& state) {
    const std::string folder = scratchFolder();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (!store.open(folder)) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int gold = 0;
    for (auto _ : state) {
        // The counter makes each iteration store a different text, "0", then "1", then "2", so no
        // write repeats the value before it.
        store.setString("Gold", std::to_string(gold++));
        benchmark::DoNotOptimize(store.flush());
    }
    // The store is a shared instance that outlives this function, so it is closed before its
    // folder is deleted.
    store.close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreWriteAndFlush)->Unit(benchmark::kMicrosecond);

// Queues one GET-style fetch and returns without waiting for it. Callers drain the autorelease
// pool themselves, since no frame loop runs here to do it.
void send(const std::string& url) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setResponseCallback(nullptr, [](HttpClient*, engine::HttpResponse* response) {
        benchmark::DoNotOptimize(response->body().size());
    });
    HttpClient::instance()->send(request);
}

void BM_HttpFrameTransferUnderWay(benchmark::State& state) {
    TestHttpServer server;
    server.route("/hang", TestHttpServer::Route::hanging());
    // Sent once, before the timed loop, so every pass meets this same unfinished transfer.
    send(server.url("/hang"));
    HttpClient* client = HttpClient::instance();
    for (auto _ : state) {
        client->dispatchReplies();
    }
    // The client goes first, while the local server it is connected to still exists; the server is
    // destroyed only on return.
    HttpClient::destroyInstance();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_HttpFrameTransferUnderWay);

void BM_HttpFrameOneReply(benchmark::State& state) {
    TestHttpServer server;
    server.route("/WebTime.svc/",
                 TestHttpServer::Route::reply(200, R"({"Year":2024,"Month":2,"Day":29,)"
                                                   R"("Hour":12,"Minute":0,"Second":0})"));
    HttpClient* client = HttpClient::instance();
    for (auto _ : state) {
        state.PauseTiming();
        send(server.url("/WebTime.svc/"));
        // Waits off the clock until the reply is ready, so the timed call below measures delivery
        // and not the network.
        while (client->readyCount() == 0) {
            std::this_thread::yield();
        }
        state.ResumeTiming();
        client->dispatchReplies();
        state.PauseTiming();
        // Emptied on every pass, untimed, so that pooled objects don't pile up over the run.
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    HttpClient::destroyInstance();
}
BENCHMARK(BM_HttpFrameOneReply);

}  // namespace
