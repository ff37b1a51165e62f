/*
 * Boils an image's alpha down to a coarse grid once, then answers region queries from the grid
 * alone, without the texels. The constructor must see the whole image first; runs only reads the
 * grid and can be called repeatedly.
 */
#include "engine/render/private/VisibleCells.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// Sizes round up so that a partial cell at the edge counts: a width of 33 gives 3 cells.
VisibleCells::VisibleCells(int width, int height, const std::uint8_t* rgba, int pitchBytes)
    : cellsWide_((width + kCell - 1) / kCell) {
    const int cellsHigh = (height + kCell - 1) / kCell;
    cells_.assign(static_cast<std::size_t>(cellsWide_) * cellsHigh, false);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitchBytes;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) {
                continue;
            }
            // Marks the cells of the texel and its neighbours, clamped to the image: x = 16
            // reaches columns 0 and 1, x = 5 only column 0.
            for (int cy = std::max(0, y - 1) / kCell; cy <= std::min(height - 1, y + 1) / kCell;
                 ++cy) {
                for (int cx = std::max(0, x - 1) / kCell; cx <= std::min(width - 1, x + 1) / kCell;
                     ++cx) {
                    cells_[static_cast<std::size_t>(cy) * cellsWide_ + cx] = true;
                }
            }
        }
    }
}

// The region must lie inside the image, as visible() checks no bounds.
void VisibleCells::runs(int left, int top, int width, int height,
                        std::vector<TexelRun>& out) const {
    out.clear();
    const int right = left + width;
    const int bottom = top + height;
    for (int cellY = top / kCell; cellY * kCell < bottom; ++cellY) {
        const int y0 = std::max(top, cellY * kCell);
        const int y1 = std::min(bottom, (cellY + 1) * kCell);
        for (int cellX = left / kCell; cellX * kCell < right;) {
            if (!visible(cellX, cellY)) {
                ++cellX;
                continue;
            }
            // Cell edges are cut to the region: with left 10, width 40 and cells 0 and 1 visible,
            // the run is 10 to 32.
            const int x0 = std::max(left, cellX * kCell);
            while (cellX * kCell < right && visible(cellX, cellY)) {
                ++cellX;
            }
            const int x1 = std::min(right, cellX * kCell);
            const auto above = std::find_if(out.begin(), out.end(), [&](const TexelRun& run) {
                return run.x0 == x0 && run.x1 == x1 && run.y1 == y0;
            });
            if (above != out.end()) {
                above->y1 = y1;
            } else {
                out.push_back({x0, y0, x1, y1});
            }
        }
    }
}

}  // namespace engine
