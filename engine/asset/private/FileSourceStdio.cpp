/*
 * Reads files through C streams owned by a smart pointer, so that each return closes what was
 * opened.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/asset/private/FileSource.h"
#include "engine/base/Log.h"

// Plain files through the C library: on the web, the files Emscripten's file system holds.

namespace engine {

namespace {

// unique_ptr does not call its deleter for null, so fclose is not reached after a failed open.
struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

bool fileOpens(const std::string& path) {
    return File(std::fopen(path.c_str(), "rb")) != nullptr;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    const File file(std::fopen(path.c_str(), "rb"));
    // Stays -1 when the open or the seek fails, and ftell gives -1 on failure too, so one test
    // covers all three.
    long size = -1;
    if (file != nullptr && std::fseek(file.get(), 0, SEEK_END) == 0) {
        size = std::ftell(file.get());
    }
    // The size is tested first, which keeps fseek from being called without a file.
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        log(LogLevel::Warning, "FileUtils", "cannot read %s: %s", path.c_str(),
            std::strerror(errno));
        return std::nullopt;
    }
    if (static_cast<unsigned long>(size) > maxBytes) {
        log(LogLevel::Warning, "FileUtils", "%s is larger than %zu bytes", path.c_str(), maxBytes);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // An empty file asks for 0 bytes and gets 0, so it gives an empty string and not a failure.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        log(LogLevel::Warning, "FileUtils", "cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
