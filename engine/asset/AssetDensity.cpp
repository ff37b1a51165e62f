#include "engine/asset/AssetDensity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// A surface a little denser than a set still draws well with it, slightly enlarged; past a
// quarter of a point the next set's crispness is worth its memory.
constexpr float kEnlargeAtMost = 0.25f;

bool setIsThere(int density) {
    return density == 1 ||
           FileUtils::instance().isFileExist(std::to_string(density) + "x/density.txt");
}

}  // namespace

int wantedAssetDensity(float pixelsPerPoint) {
    if (!std::isfinite(pixelsPerPoint)) {
        return 1;
    }
    const float wanted = std::ceil(pixelsPerPoint - kEnlargeAtMost);
    return static_cast<int>(std::clamp(wanted, 1.0f, static_cast<float>(kMaxAssetDensity)));
}

int useAssetDensityFor(float pixelsPerPoint) {
    const int density = useAssetDensity(wantedAssetDensity(pixelsPerPoint));
    log(LogLevel::Info, "AssetDensity", "%.2f pixels per point: drawing with the %dx images",
        static_cast<double>(pixelsPerPoint), density);
    return density;
}

int useAssetDensity(int density) {
    FileUtils& files = FileUtils::instance();
    const int wanted = std::clamp(density, 1, kMaxAssetDensity);
    files.setDensity(1);  // The sets are looked for from the asset folders themselves.
    int chosen = 0;
    // Densest first, so that of two sets as near the denser wins.
    for (int candidate = kMaxAssetDensity; candidate >= 1; --candidate) {
        if (std::abs(candidate - wanted) < std::abs(chosen - wanted) && setIsThere(candidate)) {
            chosen = candidate;
        }
    }
    if (chosen != wanted) {
        log(LogLevel::Warning, "AssetDensity", "no %dx images: using the %dx ones", wanted, chosen);
    }
    files.setDensity(chosen);
    return chosen;
}

}  // namespace engine
