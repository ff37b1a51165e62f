/*
 * Test fixtures that tie a side effect to a scope: each makes its change in the constructor and
 * undoes it in the destructor. One diverts the engine's log into memory for a test to search, the
 * other gives a test a directory on disk. Neither can be copied, since a copy would undo the same
 * change twice.
 */
#pragma once

// Test helpers that need nothing of SDL, for the desktop's tests and the web's under node alike.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace enginetest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    // The sink holds this object's address, so the destructor must take it out. Nested captures
    // must end in reverse order, or an outer sink gets restored after its object is gone.
    LogCapture() {
        previous_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& tag, const std::string& line) {
                lines_.push_back(tag + ": " + line);
            });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Counts matching lines, not occurrences: a line holding the part twice adds 1. The tag is
    // searched too.
    [[nodiscard]] int count(const std::string& part) const {
        int found = 0;
        for (const std::string& line : lines_) {
            found += line.find(part) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    [[nodiscard]] std::string all() const {
        std::string joined;
        for (const std::string& line : lines_) {
            joined += line + "\n";
        }
        return joined;
    }

private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("aerolance-" + name + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] std::string file(const std::string& name) const {
        return (path_ / name).string();
    }
    [[nodiscard]] std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
