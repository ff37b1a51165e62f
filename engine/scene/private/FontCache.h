#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

// SDL_ttf's own declaration, so that this header needs no SDL include path.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine {

// Open TTF fonts by file and size, shared by every label. A font that cannot be opened is
// remembered as missing, so it is logged once and not retried on every text change.
class FontCache {
public:
    static FontCache& instance();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // `fontFile` is resolved through FileUtils. Null (logged the first time) when the file is
    // missing or not a font, or the size is not positive.
    [[nodiscard]] TTF_Font* font(const std::string& fontFile, int pointSize);
    // Closes every font; labels keep the textures they already made.
    void removeAll();

private:
    FontCache() = default;
    ~FontCache();

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::pair<std::string, int>> missing_;
    bool ttfReady_ = false;
};

}  // namespace engine
