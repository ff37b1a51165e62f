#include "engine/render/private/PagePacker.h"

#include <algorithm>

namespace engine {

std::optional<PagePacker::Place> PagePacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) {
        return std::nullopt;
    }
    // Labels come and go at much the same sizes, so a freed place is usually taken again.
    const auto fits = [w, h](const Place& freed) { return freed.w >= w && freed.h >= h; };
    if (const auto it = std::find_if(freed_.begin(), freed_.end(), fits); it != freed_.end()) {
        const Place reused = *it;
        freed_.erase(it);
        return reused;
    }
    if (shelfX_ + w > side_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > side_) {
        return std::nullopt;
    }
    const Place placed{shelfX_, shelfY_, w, h};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return placed;
}

}  // namespace engine
