#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/private/FontFace.h"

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
    [[nodiscard]] FontFace* font(const std::string& fontFile, int pointSize);
    // Closes every font; labels keep the textures they already made.
    void removeAll();

private:
    FontCache() = default;
    ~FontCache() = default;

    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
    std::set<std::pair<std::string, int>> missing_;
};

}  // namespace engine
