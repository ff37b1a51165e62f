/*
 * Decodes images in request order on one background thread. jobs_ finds a job by key and queue_
 * holds the order; they share the Job objects, and mutex_ guards both as well as the jobs' flags.
 * Decoding runs with the lock released. One condition variable serves the idle worker and a
 * waiting take, hence notify_all throughout.
 */
#include "engine/asset/private/DecodeWorker.h"

#include <algorithm>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <SDL_thread.h>
#endif

namespace engine {

bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

DecodeWorker::DecodeWorker(bool threaded) : threaded_(threaded) {
}

DecodeWorker::~DecodeWorker() {
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

DecodeWorker::Decoded DecodeWorker::decode(const std::string& bytes) {
    Decoded decoded;
    decoded.image = decodeImage(bytes, decoded.error);
    return decoded;
}

void DecodeWorker::request(const std::string& key, std::string bytes) {
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    {
        const std::lock_guard lock(mutex_);
        jobs_[key] = job;
        // Without threads the job just waits in jobs_, unstarted, and take decodes it.
        if (!threaded_) {
            return;
        }
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
}

std::optional<DecodeWorker::Decoded> DecodeWorker::take(const std::string& key) {
    std::unique_lock lock(mutex_);
    const auto found = jobs_.find(key);
    if (found == jobs_.end()) {
        return std::nullopt;
    }
    const std::shared_ptr<Job> job = found->second;
    jobs_.erase(found);
    if (!job->started) {
        // Not begun: quicker here than behind the worker's queue.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        // Released so that the worker can go on while this thread decodes.
        lock.unlock();
        return decode(job->bytes);
    }
    changed_.wait(lock, [&job] { return job->done; });
    return std::move(job->result);
}

void DecodeWorker::clear() {
    const std::lock_guard lock(mutex_);
    // A decode in flight survives this, as run and a waiting take each hold the job through their
    // own shared pointer.
    jobs_.clear();
    queue_.clear();
}

std::size_t DecodeWorker::pending() const {
    const std::lock_guard lock(mutex_);
    return jobs_.size();
}

void DecodeWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping goes before queued work: what is left in the queue is not decoded.
        if (stopping_) {
#if !defined(__EMSCRIPTEN__)
            // The desktop's decoder reports through SDL's error text, kept per thread.
            SDL_TLSCleanup();
#endif
            return;
        }
        const std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, so take either removes the job from the queue or waits
        // for it, and no job is decoded twice.
        job->started = true;
        lock.unlock();
        Decoded decoded = decode(job->bytes);
        lock.lock();
        job->result = std::move(decoded);
        job->done = true;
        changed_.notify_all();
    }
}

}  // namespace engine
