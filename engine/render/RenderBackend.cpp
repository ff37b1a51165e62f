/*
 * Fits a design area into an output of any size by a uniform scale and whole-pixel offsets.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport fitDesignArea(Size designSize, int outputWidth, int outputHeight) {
    Viewport viewport;
    viewport.outputWidth = outputWidth;
    viewport.outputHeight = outputHeight;
    if (outputWidth <= 0 || outputHeight <= 0 || designSize.width <= 0 || designSize.height <= 0) {
        return viewport;
    }
    viewport.scale = std::min(static_cast<float>(outputWidth) / designSize.width,
                              static_cast<float>(outputHeight) / designSize.height);
    // A 100x100 design in a 301x200 output gets scale 2 and offsetX floor(101 / 2) = 50; the odd
    // pixel goes to the right border.
    viewport.offsetX =
        std::floor((static_cast<float>(outputWidth) - designSize.width * viewport.scale) / 2);
    viewport.offsetY =
        std::floor((static_cast<float>(outputHeight) - designSize.height * viewport.scale) / 2);
    return viewport;
}

}  // namespace engine
