/*
 * Opens TTF fonts on demand through SDL_ttf and keeps each under its file name and point size. A
 * request is answered from the open fonts, then from the set of known failures, and only then by
 * opening the file. SDL_ttf itself starts with the first request that needs it and stops in
 * `removeAll`, which the destructor also runs.
 */
#include "engine/scene/private/FontCache.h"

#include <SDL_ttf.h>

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    removeAll();
}

TTF_Font* FontCache::font(const std::string& fontFile, int pointSize) {
    const std::pair<std::string, int> key(fontFile, pointSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (missing_.count(key) != 0) {
        return nullptr;
    }
    // Marked as failed up front, so each early return below leaves the mark in place; only a
    // successful open erases it. `removeAll` clears the marks, after which a failed font is tried
    // again.
    missing_.insert(key);
    if (pointSize <= 0) {
        log(LogLevel::Error, "FontCache", "font %s: size %d is not positive", fontFile.c_str(),
            pointSize);
        return nullptr;
    }
    if (!ttfReady_ && TTF_Init() != 0) {
        log(LogLevel::Error, "FontCache", "cannot start SDL_ttf: %s", TTF_GetError());
        return nullptr;
    }
    ttfReady_ = true;
    const std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) {
        log(LogLevel::Error, "FontCache", "missing font %s", fontFile.c_str());
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pointSize);
    if (opened == nullptr) {
        log(LogLevel::Error, "FontCache", "cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    missing_.erase(key);
    fonts_.emplace(key, opened);
    return opened;
}

void FontCache::removeAll() {
    for (const auto& entry : fonts_) {
        // Fonts must be closed before `TTF_Quit`.
        TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    missing_.clear();
    if (ttfReady_) {
        TTF_Quit();
        ttfReady_ = false;
    }
}

}  // namespace engine
