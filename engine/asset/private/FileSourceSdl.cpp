/*
 * Reads files through SDL's streams, logging why a read failed and closing the stream on each way
 * out.
 */
#include <SDL.h>

#include <cstdint>

#include "engine/asset/private/FileSource.h"
#include "engine/base/Log.h"

// SDL opens plain files and, on Android, the assets inside the APK.

namespace engine {

bool fileOpens(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file != nullptr) {
        SDL_RWclose(file);
    }
    return file != nullptr;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // -1 stands for a failed open as well as for a size SDL cannot tell, so one branch handles
    // both.
    const Sint64 size = file != nullptr ? SDL_RWsize(file) : -1;
    if (size < 0) {
        // Logged before the close, which could replace SDL's error text.
        log(LogLevel::Warning, "FileUtils", "cannot read %s: %s", path.c_str(), SDL_GetError());
        if (file != nullptr) {
            SDL_RWclose(file);
        }
        return std::nullopt;
    }
    // Checked before the buffer is allocated; a file of exactly `maxBytes` passes.
    if (static_cast<std::uint64_t>(size) > maxBytes) {
        log(LogLevel::Warning, "FileUtils", "%s is larger than %zu bytes", path.c_str(), maxBytes);
        SDL_RWclose(file);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // A read may return less than asked (an APK asset may).
    while (done < bytes.size()) {
        const std::size_t got = SDL_RWread(file, bytes.data() + done, 1, bytes.size() - done);
        // Zero means the end or an error; the length check after the loop turns either into a
        // failure. An empty file skips the loop and gives an empty string.
        if (got == 0) {
            break;
        }
        done += got;
    }
    SDL_RWclose(file);
    if (done != bytes.size()) {
        log(LogLevel::Warning, "FileUtils", "cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
