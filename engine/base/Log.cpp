/*
 * Formats each message into a fixed buffer, then hands it to the current sink or, when none is
 * set, to standard error.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// Never destroyed: singletons that close files at exit may still have something to say.
LogSink& currentSink() {
    static auto* sink = new LogSink();
    return *sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void log(LogLevel level, const char* tag, const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 1023 characters is cut off, leaving room for the terminating null.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);

    if (const LogSink& sink = currentSink()) {
        sink(level, tag, buffer);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, buffer);
}

LogSink setLogSink(LogSink sink) {
    // Moves the old sink out as the new one goes in, so a caller can restore it later.
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine
