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

std::string densityFolder(int density) {
    return std::to_string(density) + "x";
}

}  // namespace

void FileUtils::setDensity(int density) {
    density_ = density;
    found_.clear();
}

float FileUtils::densityOfPath(const std::string& fullPath) const {
    if (density_ == 1 || fs::path(fullPath).parent_path().filename() != densityFolder(density_)) {
        return 1.0f;
    }
    return static_cast<float>(density_);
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
    if (path.is_absolute()) {
        return existing(path);
    }
    // A folder's dense set first, then its 1x files.
    auto inFolder = [this, &path](const fs::path& folder) {
        if (density_ != 1) {
            if (std::string found = existing(folder / densityFolder(density_) / path);
                !found.empty()) {
                return found;
            }
        }
        return existing(folder / path);
    };
    // Without search folders a name is opened as it is: from the working folder, or on Android
    // from the APK.
    if (searchPaths_.empty()) {
        return inFolder(fs::path());
    }
    for (const std::string& folder : searchPaths_) {
        if (std::string found = inFolder(folder); !found.empty()) {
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
    const fs::path folder = fs::path(relativeToFile).parent_path();
    // A 1x file (an animation file, kept at 1x only) names the dense set's images beside it.
    if (density_ != 1 && folder.filename() != densityFolder(density_)) {
        if (std::string dense = existing(folder / densityFolder(density_) / path); !dense.empty()) {
            return dense;
        }
    }
    return normalised(folder / path);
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
