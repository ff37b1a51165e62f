#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of texels: x0 ≤ x < x1, y0 ≤ y < y1.
struct TexelRun {
    int x0, y0, x1, y1;
    bool operator==(const TexelRun& other) const {
        return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
    }
};

// Where an image shows anything, in square cells of kCell texels. A cell counts as visible when
// one of its texels, or a texel next to it, is not fully transparent: a filtered pixel just
// outside a visible texel still reads it.
class VisibleCells {
public:
    static constexpr int kCell = 16;

    VisibleCells() = default;
    // Rows of RGBA bytes, top row first.
    VisibleCells(int width, int height, const std::uint8_t* rgba, int pitchBytes);

    [[nodiscard]] bool empty() const { return cells_.empty(); }
    // The visible parts of the region of texels from (left, top), `width` by `height`: a
    // rectangle per run of visible cells in a row, a run that continues one of the row above
    // at the same width joined to it.
    void runs(int left, int top, int width, int height, std::vector<TexelRun>& out) const;

private:
    [[nodiscard]] bool visible(int cellX, int cellY) const {
        return cells_[static_cast<std::size_t>(cellY) * cellsWide_ + cellX];
    }

    int cellsWide_ = 0;
    std::vector<bool> cells_;
};

}  // namespace engine
