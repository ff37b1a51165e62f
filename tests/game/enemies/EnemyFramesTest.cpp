// Frames of the small enemies to look at, saved under enemy-frames/ in the test's folder: every
// class in flight and firing, the gift volleys, and every enemy shot over each stage's scenery.
// The check a glance makes: every shot stands out from the scenery under it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/enemies/Enemy1.h"
#include "Classes/battle/enemies/Enemy2.h"
#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyA.h"
#include "Classes/battle/enemies/EnemyB.h"
#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/battle/enemies/EnemyC.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "Classes/battle/enemies/EnemyE.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/enemies/EnemyG.h"
#include "Classes/battle/enemies/EnemyH.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "tests/game/enemies/EnemyTest.h"

namespace battletest {
namespace {

using engine::Vec2;

// A saved frame's pixels, RGBA, rows from the top.
struct Pixels {
    // Stays 0, like the height, when the picture could not be loaded; callers can test it before
    // they read pixels.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    explicit Pixels(const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded == nullptr) {
            return;
        }
        // SDL_PIXELFORMAT_RGBA32 means the bytes lie in memory as red, green, blue, alpha on any
        // byte order, which is what the indexing in standOut relies on.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width = converted->w;
        height = converted->h;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // A surface may pad its rows, so pitch can be larger than width * 4. Copying row by row
        // drops the padding and lets at() work from the width alone.
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(converted->pixels) +
                              static_cast<std::ptrdiff_t>(y) * converted->pitch;
            std::copy(row, row + width * 4,
                      rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
        }
        SDL_FreeSurface(converted);
    }
    // In design points, y up.
    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        // Turns y over, since row 0 is the top: in a picture 800 high, y = 0 reads row 799. It
        // takes one pixel for one design point and checks no bounds, so x and y must lie inside
        // the picture.
        return rgba.data() + (static_cast<std::ptrdiff_t>(height - 1 - y) * width + x) * 4;
    }
};

// How far the frame with the shot lies from the frame without it, over the shot's own pixels:
// the mean colour distance (0..441) of the tenth of the box that changed most.
float standOut(const Pixels& with, const Pixels& without, const engine::Rect& box) {
    std::vector<float> distances;
    // The box is cut to the picture, because at() would otherwise read outside the buffer for a
    // shot that reaches over the edge.
    for (int y = std::max(0, static_cast<int>(box.minY()));
         y < std::min(with.height, static_cast<int>(box.maxY())); ++y) {
        for (int x = std::max(0, static_cast<int>(box.minX()));
             x < std::min(with.width, static_cast<int>(box.maxX())); ++x) {
            const std::uint8_t* a = with.at(x, y);
            const std::uint8_t* b = without.at(x, y);
            const float dr = static_cast<float>(a[0]) - b[0];
            const float dg = static_cast<float>(a[1]) - b[1];
            const float db = static_cast<float>(a[2]) - b[2];
            // Alpha is left out. Black against white gives the largest distance, the square root
            // of 3 * 255 * 255, about 441.
            distances.push_back(std::sqrt(dr * dr + dg * dg + db * db));
        }
    }
    // A box wholly outside the picture has no pixels and counts as not standing out at all.
    if (distances.empty()) {
        return 0.0f;
    }
    std::sort(distances.begin(), distances.end(), std::greater<>());
    // A shot fills part of its box, and the unchanged pixels around it would drag a plain mean
    // down. Of 300 pixels the strongest 30 count; with fewer than ten, one still does, so the
    // division below is never by zero.
    const std::size_t top = std::max<std::size_t>(1, distances.size() / 10);
    float sum = 0.0f;
    for (std::size_t i = 0; i < top; ++i) {
        sum += distances[i];
    }
    return sum / static_cast<float>(top);
}

// Adds to the battle fixture what the picture tests need: saving a frame, spawning a plane and
// keeping the hero alive. The spawning helper is static so that the scene lambdas can call it
// without capturing the fixture.
class EnemyFrames : public EnemyTest {
protected:
    std::string capture(const std::string& name) {
        std::filesystem::create_directories("enemy-frames");
        std::string path = "enemy-frames/" + name + ".png";
        // Not fatal: the path is returned even when saving failed, and the Pixels built from it
        // may then be empty.
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }
    static void add(EnemySpriteModel* plane) { mediator().addESprite(plane, 0); }
    // The hero where the player keeps it, under a shield that lasts, so that fire aimed at it
    // finds it and never ends the battle.
    static void shieldHero() {
        hero().addProtect();
        // Comes after addProtect(), because it takes away the timer that would let the new shield
        // run out.
        hero().unschedule("protectTick");
    }
};

TEST_F(EnemyFrames, EveryClassInFlightAndFiring) {
    struct Scene {
        const char* name;
        int stage;
        // Gets the tier of the stage just entered, since the sheet loaded for a stage carries that
        // tier's images.
        std::function<void(int tier)> spawn;
        // How long the scene runs before the picture is taken, chosen for each class so that its
        // formation is on screen at that moment.
        float seconds;
    };
    const std::vector<Scene> scenes = {
        {"enemy1-dive", 1,
         [](int t) {
             for (int i = 0; i < 6; ++i) {
                 add(Enemy1::EnemyInit(t, 0, i, {180.0f, 900.0f}));
                 add(Enemy1::EnemyInit(t, 1, i, {300.0f, 900.0f}));
             }
         },
         1.9f},
        {"enemy2-spreads", 4,
         [](int t) {
             add(Enemy2::EnemyInit(t, 0, 0, {-100.0f, -100.0f}));
             add(Enemy2::EnemyInit(t, 1, 0, {580.0f, -100.0f}));
             add(Enemy2::EnemyInit(t, 2, 0, {240.0f, 900.0f}));
         },
         2.3f},
        {"enemy3-aimed-bursts", 7,
         [](int t) {
             add(Enemy3::EnemyInit(t, 0, 0, {-100.0f, 400.0f}));
             add(Enemy3::EnemyInit(t, 0, 1, {-100.0f, 400.0f}));
             add(Enemy3::EnemyInit(t, 1, 0, {580.0f, 400.0f}));
             add(Enemy3::EnemyInit(t, 1, 1, {580.0f, 400.0f}));
         },
         3.2f},
        {"enemy4-patrol", 10,
         [](int t) {
             parkHero({240.0f, 90.0f});  // Below the patrol's bottom lane, which would ram it.
             // Three planes 180 apart enter one after another from the left. The upper lane
             // mirrors them about x = 240: 20 becomes 460, -160 becomes 640 and -340 becomes 820.
             for (const float x : {20.0f, -160.0f, -340.0f}) {
                 add(Enemy4::EnemyInit(t, 0, 0, {x, 160.0f}));
             }
             for (const float x : {460.0f, 640.0f, 820.0f}) {
                 add(Enemy4::EnemyInit(t, 1, 0, {x, 640.0f}));
             }
         },
         3.0f},
        {"enemyA-half-circle", 2,
         [](int t) {
             for (int i = 0; i < 6; ++i) {
                 add(EnemyA::EnemyInit(t, 1, i, {360.0f, 900.0f}));
             }
         },
         3.6f},
        {"enemyB-loops", 5,
         [](int t) {
             for (int i = 0; i < 8; ++i) {
                 add(EnemyB::EnemyInit(t, 1, i, {580.0f, 700.0f}));
             }
         },
         6.5f},
        {"enemyC-weave", 3,
         [](int t) {
             for (int i = 0; i < 6; ++i) {
                 add(EnemyC::EnemyInit(t, 1, i, {240.0f, 900.0f}));
                 add(EnemyC::EnemyInit(t, -1, i, {240.0f, 900.0f}));
             }
         },
         2.6f},
        {"enemyD-arrow", 6,
         [](int t) {
             // Rows of one, two and three planes, each row 200 behind the last and its planes 160
             // apart, form the arrow.
             for (const Vec2 at : {Vec2(240, 900), Vec2(160, 1100), Vec2(320, 1100), Vec2(80, 1300),
                                   Vec2(240, 1300), Vec2(400, 1300)}) {
                 EnemyD* plane = EnemyD::EnemyInit(10, t);
                 plane->setPosition(at);
                 add(plane);
             }
         },
         1.8f},
        {"enemyE-spreads-and-aimed", 8,
         [](int t) {
             add(EnemyE::EnemyInit(t, 0, 0, {160.0f, 900.0f}));
             add(EnemyE::EnemyInit(t, 0, 0, {320.0f, 900.0f}));
             // Each plane starts 120 further right and 300 higher than the one before, so they
             // arrive in turn.
             for (int k = 0; k < 3; ++k) {
                 add(EnemyE::EnemyInit(t, -1, 0, {120.0f + 120.0f * k, 900.0f + 300.0f * k}));
             }
         },
         2.4f},
        {"enemyF-rings", 9,
         [](int t) {
             add(EnemyF::EnemyInit(t, -1, 0, {100.0f, 900.0f}));
             add(EnemyF::EnemyInit(t, -1, 0, {380.0f, 900.0f}));
         },
         3.4f},
        {"enemyG-bounce", 11,
         [](int t) {
             for (int i = 0; i < 5; ++i) {
                 add(EnemyG::EnemyInit(t, 1, i, {580.0f, 900.0f}));
             }
         },
         2.6f},
        {"enemyH-ring", 12,
         [](int t) {
             add(EnemyH::EnemyInit(t, 1, 0, {180.0f, 900.0f}));
             add(EnemyH::EnemyInit(t, 1, 0, {300.0f, 900.0f}));
         },
         2.2f},
        {"enemyH-twin-guns", 12,
         [](int t) {
             // The same two planes as in the scene before, caught later: at 2.2 s their ring is
             // out, at 4.0 s their twin guns are firing.
             add(EnemyH::EnemyInit(t, 1, 0, {180.0f, 900.0f}));
             add(EnemyH::EnemyInit(t, 1, 0, {300.0f, 900.0f}));
         },
         4.0f},
        {"gift-falling", 4,
         [](int) {
             // The offsets break up the grid. In the first volley the planes start at x 66, 162,
             // 258 and 354, and k % 3 lifts them by 37, 74, 0 and 37.
             for (int v = 0; v < 4; ++v) {
                 for (int k = 1; k <= 4; ++k) {
                     add(GiftEnemy::EnemyInit(
                         0, 0, 0,
                         {96.0f * k - 30.0f + 17.0f * v, 900.0f + 120.0f * v + 37.0f * (k % 3)}));
                 }
             }
         },
         1.2f},
        {"gift-crossing", 7,
         [](int) {
             for (int v = 0; v < 3; ++v) {
                 for (int k = 1; k <= 3; ++k) {
                     // For v = 0 and k = 1 this is 100 + 250 + 31 = 381. The plane coming from the
                     // other side flies 40 higher, so the two do not meet head on.
                     const float y = 100.0f * k + 250.0f + 31.0f * ((k + v) % 3);
                     add(GiftEnemy::EnemyInit(1, 0, 0, {-50.0f - 150.0f * v, y}));
                     add(GiftEnemy::EnemyInit(-1, 0, 0, {530.0f + 150.0f * v, y + 40.0f}));
                 }
             }
         },
         1.3f},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        resetGame();
        ASSERT_NE(enterStill(scene.stage), nullptr);
        // Must follow enterStill(), which sets up the battle and its hero, and come before the
        // spawning, so that no shot finds the hero bare.
        shieldHero();
        scene.spawn(mediator().tier());
        headless.advance(scene.seconds);
        for (EnemySpriteModel* entity : mediator().enemies()) {
            EXPECT_NE(entity->displayFrame(), nullptr) << "an image missing from the sheets";
        }
        capture(scene.name);
        clearGame();
    }
}

TEST_F(EnemyFrames, EveryEnemyShotStandsOutOnEveryStage) {
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        resetGame();
        ASSERT_NE(enterStill(stage), nullptr);
        parkHeroAway();
        // Every kind in its own column, down the height the HUD leaves free, at the angles they
        // fly at.
        std::vector<EnemyBullet*> shots;
        for (int kind = 0; kind < 8; ++kind) {
            for (int row = 0; row < 7; ++row) {
                // Eight columns from x 34 to 447 and seven rows from y 130 to 640, so 56 shots.
                const Vec2 at(34.0f + 59.0f * kind, 130.0f + 85.0f * row);
                // The rows turn from -90 to 90 degrees in steps of 30. With no speed the shots
                // stay in their places for both pictures.
                shots.push_back(EnemyBullet::EBulletInit(kind, at, 30.0f * (row - 3), 1, 0.0f));
                mediator().addEnemyBullet(shots.back());
            }
        }
        headless.step();
        const std::string name = "shots-stage-" + std::to_string(stage);
        const Pixels with(capture(name));
        for (EnemyBullet* shot : shots) {
            // Hidden and not removed, because their rectangles are still needed below. The game is
            // not stepped between the two pictures, so the scenery under the shots stays the same
            // and the shots make the difference.
            shot->setVisible(false);
        }
        const Pixels without(capture(name + "-bare"));
        // An empty picture would give a contrast of 0 for all the shots; stopping here points at
        // the capture as the cause.
        ASSERT_GT(with.width, 0);
        for (EnemyBullet* shot : shots) {
            const float contrast = standOut(with, without, shot->getCollisionRect());
            // About a third of the largest possible distance of 441. The kind and place in the
            // message tell which shot fades into the scenery.
            EXPECT_GE(contrast, 150.0f) << "kind " << shot->kind() << " at " << shot->positionX()
                                        << ", " << shot->positionY();
        }
        clearGame();
    }
}

}  // namespace
}  // namespace battletest
