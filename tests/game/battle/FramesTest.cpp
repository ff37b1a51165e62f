// Frames of the battle to look at, saved under battle-frames/ in the test's folder: the start,
// a full volley, the bomb growing and at its largest, the low-health overlay, the pause panel and
// the game-over panel. The checks are the ones a glance makes: the panels dim what lies under them.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "Classes/battle/hero/BigBoom.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {
namespace {

// Mean brightness (0..255) of a region of a saved frame, in design points (y up).
float brightness(const std::string& png, const engine::Rect& region) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        return -1.0f;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(region.minY()); y < static_cast<int>(region.maxY()); ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(rgba->h - 1 - y) * rgba->pitch;
        for (int x = static_cast<int>(region.minX()); x < static_cast<int>(region.maxX()); ++x) {
            const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
            sum += (pixel[0] + pixel[1] + pixel[2]) / 3.0;
            ++count;
        }
    }
    SDL_FreeSurface(rgba);
    return count > 0 ? static_cast<float>(sum / count) : -1.0f;
}

class BattleFrames : public BattleTest {
protected:
    std::string capture(const std::string& name) {
        std::filesystem::create_directories("battle-frames");
        std::string path = "battle-frames/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }
};

TEST_F(BattleFrames, TheBattleAsThePlayerSeesIt) {
    Common::setIntegerForKey("B_lv_0", 9, true);
    ASSERT_NE(enterBattle(headless, 1), nullptr);
    headless.advance(0.5f);
    capture("1-start");

    releaseBattle(headless);
    hero().addBullet(4);  // The full volley.
    headless.advance(0.5f);
    capture("2-full-volley");

    mediator().addHeroBullet(BigBoom::BigBoomInit());
    headless.step(15);
    capture("3a-bomb-first-growth");
    headless.step(30);
    capture("3b-bomb-wave");
    headless.step(29);
    capture("3c-bomb-largest");
    headless.advance(0.5f);

    hero().hurt(95.0f);
    ASSERT_TRUE(ui().isBreakShown());
    const std::string warned = capture("4-low-health");

    // The strip beside the pause panel, clear of the HUD.
    const engine::Rect side{0.0f, 250.0f, 40.0f, 300.0f};
    headless.tap({35.0f, 765.0f});
    const std::string paused = capture("5-pause");
    EXPECT_LT(brightness(paused, side), 0.8f * brightness(warned, side));
    headless.tap({240.0f, 540.0f});

    hero().hurt(500.0f);
    headless.advance(1.1f);
    const std::string over = capture("6-game-over");
    EXPECT_LT(brightness(over, side), 0.5f * brightness(warned, side));
}

}  // namespace
}  // namespace battletest
