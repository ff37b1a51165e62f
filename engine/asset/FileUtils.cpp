#include "engine/asset/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    searchPaths_ = std::move(folders);
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
}

namespace {

// Normal form so that one file always gets one cache key ("a/./b/../c.png" is "a/c.png").
std::string normalised(const fs::path& path) {
    return path.lexically_normal().string();
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    const fs::path path(name);
    if (path.is_absolute()) {
        return isRegularFile(path) ? normalised(path) : std::string();
    }
    // Without search folders a name is taken from the working folder.
    if (searchPaths_.empty()) {
        return isRegularFile(path) ? normalised(path) : std::string();
    }
    for (const std::string& folder : searchPaths_) {
        const fs::path candidate = fs::path(folder) / path;
        if (isRegularFile(candidate)) {
            return normalised(candidate);
        }
    }
    return {};
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeToFile) const {
    const fs::path path(name);
    if (path.is_absolute()) {
        return normalised(path);
    }
    return normalised(fs::path(relativeToFile).parent_path() / path);
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    const std::string fullPath = fullPathForFilename(path);
    if (fullPath.empty()) {
        log(LogLevel::Warning, "FileUtils", "no such file: %s", path.c_str());
        return std::nullopt;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(fullPath, error);
    if (error) {
        log(LogLevel::Warning, "FileUtils", "cannot read %s: %s", fullPath.c_str(),
            error.message().c_str());
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        log(LogLevel::Warning, "FileUtils", "%s is larger than %zu bytes", fullPath.c_str(),
            kMaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(fullPath, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        log(LogLevel::Warning, "FileUtils", "cannot read %s", fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
