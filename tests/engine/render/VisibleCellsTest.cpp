#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/private/VisibleCells.h"

namespace {

using engine::TexelRun;
using engine::VisibleCells;

// An image of `wide` x `high` texels, visible (alpha 255) where `shows` says so.
VisibleCells cellsOf(int wide, int high, const std::function<bool(int, int)>& shows) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(wide) * high * 4, 0);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            rgba[(static_cast<std::size_t>(y) * wide + x) * 4 + 3] = shows(x, y) ? 255 : 0;
        }
    }
    return VisibleCells(wide, high, rgba.data(), wide * 4);
}

std::vector<TexelRun> runsOf(const VisibleCells& cells, int left, int top, int wide, int high) {
    std::vector<TexelRun> runs;
    cells.runs(left, top, wide, high, runs);
    return runs;
}

TEST(VisibleCellsTest, RunsSkipClearCellsAndJoinDownwards) {
    struct Case {
        const char* what;
        std::function<bool(int, int)> shows;
        std::vector<TexelRun> runs;
    };
    // 96 x 48 texels: cells of 16 in six columns and three rows.
    const Case cases[] = {
        {"all clear", [](int, int) { return false; }, {}},
        {"all visible", [](int, int) { return true; }, {{0, 0, 96, 48}}},
        // Cells 1 and 3 hold no visible texel but touch one; cell 2 stays out.
        {"a clear band down the middle",
         [](int x, int) { return x < 16 || x >= 64; },
         {{0, 0, 32, 48}, {48, 0, 96, 48}}},
        {"one texel by a cell border widens to both cells",
         [](int x, int y) { return x == 15 && y == 20; },
         {{0, 16, 32, 32}}},
        {"an L: the runs of its upright and of its foot",
         [](int x, int y) { return x < 16 || y >= 32; },
         {{0, 0, 32, 16}, {0, 16, 96, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runsOf(cellsOf(96, 48, c.shows), 0, 0, 96, 48), c.runs);
    }
}

TEST(VisibleCellsTest, ARegionKeepsItsRunsInsideItself) {
    // A frame of a sheet: texels 8..55 by 4..43 of an image visible everywhere but column 30.
    const VisibleCells cells = cellsOf(64, 48, [](int x, int) { return x != 30; });
    EXPECT_EQ(runsOf(cells, 8, 4, 48, 40), (std::vector<TexelRun>{{8, 4, 56, 44}}));
    EXPECT_TRUE(VisibleCells().empty());
}

}  // namespace
