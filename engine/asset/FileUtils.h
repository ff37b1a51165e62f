#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Resolves asset names through a list of folders and reads files. Files are opened through SDL on
// the desktop and Android (where it also reads the assets packed in the APK), through the C
// library on the web.
class FileUtils {
public:
    static FileUtils& instance();

    // Folders searched in order; a relative name is tried in each. Without any, a name is
    // opened as it is (relative to the working folder, or the APK's assets).
    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(const std::string& folder);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Texels per point of the image set in use (1 to 3). Above 1 a name is looked for in each
    // search folder's "<density>x/" folder first, where a denser set keeps its images.
    void setDensity(int density);
    [[nodiscard]] int density() const { return density_; }
    // Texels per point of a file that fullPathForFilename found: the density when it came from
    // the dense set's folder, else 1.
    [[nodiscard]] float densityOfPath(const std::string& fullPath) const;

    // The full path of an existing file, or "" when no search folder has it. An absolute path
    // that exists is returned unchanged. A name once found is remembered until the search
    // folders change, since sounds and images are looked up again every time they are used.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    // `name` taken relative to the folder that holds `relativeToFile`; with a dense set, its
    // file in that folder's "<density>x/" when there is one.
    [[nodiscard]] std::string fullPathFromRelativeFile(const std::string& name,
                                                       const std::string& relativeToFile) const;
    [[nodiscard]] bool isFileExist(const std::string& path) const;
    // The whole file (any bytes), `path` resolved as by fullPathForFilename; nothing, with a
    // log line, when it is missing, cannot be read or is larger than kMaxFileBytes.
    [[nodiscard]] std::optional<std::string> readFile(const std::string& path) const;

    static constexpr std::size_t kMaxFileBytes = 64u << 20;

private:
    FileUtils() = default;
    [[nodiscard]] std::string search(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    int density_ = 1;
    mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace engine
