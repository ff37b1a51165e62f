#include "engine/asset/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/asset/private/FileSource.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    searchPaths_ = std::move(folders);
    found_.clear();
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
    found_.clear();
}

namespace {

// Normal form so that one file always gets one cache key ("a/./b/../c.png" is "a/c.png").
std::string normalised(const fs::path& path) {
    return path.lexically_normal().string();
}

// The normal form of `path` when it names a file, else "". The platform opens plain files and,
// on Android, the assets inside the APK, which the file system does not see (nor resolves ".."
// in their names).
std::string existing(const fs::path& path) {
    const fs::path full = path.lexically_normal();
    std::error_code error;
    const fs::file_status status = fs::status(full, error);
    if (fs::is_directory(status)) {
        return {};  // Linux's fopen opens folders too.
    }
    const bool opens = fileOpens(full.string());
    // A plain file that cannot be opened is still there: reading it says why it failed.
    const bool plain = fs::is_regular_file(status);
    if (!opens && !plain) {
        return {};
    }
    // A plain file comes back absolute, so that the result resolves to itself again.
    return plain ? fs::absolute(full, error).lexically_normal().string() : full.string();
}

}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (const auto known = found_.find(name); known != found_.end()) {
        return known->second;
    }
    // Misses are not remembered: a file may be written after a first look.
    std::string found = search(name);
    if (!found.empty()) {
        found_.emplace(name, found);
    }
    return found;
}

std::string FileUtils::search(const std::string& name) const {
    const fs::path path(name);
    // Without search folders a name is opened as it is: from the working folder, or on Android
    // from the APK.
    if (path.is_absolute() || searchPaths_.empty()) {
        return existing(path);
    }
    for (const std::string& folder : searchPaths_) {
        if (std::string found = existing(fs::path(folder) / path); !found.empty()) {
            return found;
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
    return readWholeFile(fullPath, kMaxFileBytes);
}

}  // namespace engine
