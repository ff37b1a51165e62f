#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/asset/ImageDecoder.h"

namespace engine {

// Decodes images ahead of their use on a thread of its own, so that the main thread only reads
// the files and uploads. Where there are no threads (the web build without them) each image is
// decoded by the call that takes it, as if it had never been asked for early.
class DecodeWorker {
public:
    struct Decoded {
        std::optional<RgbaImage> image;
        std::string error;  // Why there is no image.
    };

    explicit DecodeWorker(bool threaded);
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Queues the encoded `bytes` of `key`, in place of an earlier request for it.
    void request(const std::string& key, std::string bytes);
    // The request's pixels, waiting while they are decoded; an image not yet begun is decoded
    // by the caller. Nothing when `key` was not asked for (or was taken or forgotten since).
    std::optional<Decoded> take(const std::string& key);
    // Forgets every request; a decode in flight finishes and is thrown away.
    void clear();
    [[nodiscard]] std::size_t pending() const;

private:
    struct Job {
        std::string bytes;
        bool started = false;
        bool done = false;
        Decoded result;
    };

    static Decoded decode(const std::string& bytes);
    void run();

    const bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // Started by the first request.
};

// False in a web build without threads.
[[nodiscard]] bool threadsAvailable();

}  // namespace engine
