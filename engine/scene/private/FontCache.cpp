/*
 * Tries each pair of font file and size once until removeAll, and hands out plain pointers to the
 * faces it owns. A key that has been tried sits either with the open fonts or with the failed
 * ones, and both are looked up before the file is resolved.
 */
#include "engine/scene/private/FontCache.h"

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontFace* FontCache::font(const std::string& fontFile, int pointSize) {
    const std::pair<std::string, int> key(fontFile, pointSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (missing_.count(key) != 0) {
        return nullptr;
    }
    // Entered before the checks so that each early return below leaves the key recorded as failed;
    // only success erases it.
    missing_.insert(key);
    if (pointSize <= 0) {
        log(LogLevel::Error, "FontCache", "font %s: size %d is not positive", fontFile.c_str(),
            pointSize);
        return nullptr;
    }
    const std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) {
        log(LogLevel::Error, "FontCache", "missing font %s", fontFile.c_str());
        return nullptr;
    }
    std::string error;
    std::unique_ptr<FontFace> opened = openFontFace(path, pointSize, error);
    if (opened == nullptr) {
        log(LogLevel::Error, "FontCache", "cannot open font %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    missing_.erase(key);
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

// Pointers handed out by font dangle after this, and failed fonts are tried and logged again.
void FontCache::removeAll() {
    fonts_.clear();
    missing_.clear();
}

}  // namespace engine
