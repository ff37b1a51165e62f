#include <cmath>
#include <cstdlib>
#include <string>

#include "Classes/tools/AssetCatalog.h"
#include "tests/assets/BuiltAssets.h"

namespace assettest {
namespace {

// Mean absolute difference per channel (alpha included) between two rows.
double rowDifference(const Pixels& p, int rowA, int rowB) {
    double total = 0;
    for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < 4; ++c) {
            total += std::abs(int(p.at(x, rowA)[c]) - int(p.at(x, rowB)[c]));
        }
    }
    return total / (p.width * 4.0);
}

// The game shows two copies of a stage image one row apart in the overlap and three cloud
// tiles edge to edge, so the bottom row must carry on from the top one.
TEST(ImagesTest, StageImagesAndCloudTilesLoopTopToBottom) {
    struct Loop {
        std::string image;
        int width, height;
        double tolerance;
    };
    std::vector<Loop> loops;
    for (int stage = 1; stage <= AssetCatalog::kStages; ++stage) {
        loops.push_back({AssetCatalog::stageBackground(stage), 480, 800, 4.0});
    }
    loops.push_back({"cloud2.png", 480, 474, 4.0});
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.image);
        const Pixels p = readPixels(loop.image);
        ASSERT_EQ(p.width, loop.width);
        ASSERT_EQ(p.height, loop.height);
        EXPECT_LT(rowDifference(p, 0, p.height - 1), loop.tolerance);
    }
    // The measure has teeth: the menu background, which never scrolls, does not loop.
    const Pixels menu = readPixels("bg.jpg");
    ASSERT_EQ(menu.height, 800);
    EXPECT_GT(rowDifference(menu, 0, 799), 20.0);
}

TEST(ImagesTest, FullScreenPicturesCoverTheDesignArea) {
    for (const char* name : {"bg.jpg", "loading.png", "help.jpg", "break.png"}) {
        const Pixels p = readPixels(name);
        EXPECT_EQ(p.width, 480) << name;
        EXPECT_EQ(p.height, 800) << name;
    }
    // The stage-change cloud bank is as wide as the screen and gone below y = -184.
    const Pixels bank = readPixels("cloud.png");
    EXPECT_EQ(bank.width, 480);
    EXPECT_LE(bank.height, 368);
}

// One row of cells from the first character on; every digit inked, and no ink on a cell's
// outer columns, where it would run into the neighbouring digit of a label.
TEST(ImagesTest, LabelAtlasesHaveTheirCellSizesAndOneInkedDigitPerCell) {
    for (const AssetCatalog::LabelAtlas& atlas : AssetCatalog::labelAtlases()) {
        SCOPED_TRACE(atlas.image);
        ASSERT_EQ(atlas.first, '0');
        const Pixels p = readPixels(atlas.image);
        ASSERT_EQ(p.width, atlas.itemWidth * 10);
        ASSERT_EQ(p.height, atlas.itemHeight);
        for (int cell = 0; cell < 10; ++cell) {
            int inked = 0;
            int edge = 0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < atlas.itemWidth; ++x) {
                    const bool ink = p.at(cell * atlas.itemWidth + x, y)[3] > 128;
                    inked += ink;
                    edge += ink && (x == 0 || x == atlas.itemWidth - 1);
                }
            }
            EXPECT_GT(inked, atlas.itemWidth * atlas.itemHeight / 10) << "digit " << cell;
            EXPECT_EQ(edge, 0) << "digit " << cell;
        }
    }
}

}  // namespace
}  // namespace assettest
