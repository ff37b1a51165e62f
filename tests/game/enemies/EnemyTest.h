#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "Classes/battle/enemies/EnemyBullet.h"
#include "Classes/battle/enemies/SmallEnemy.h"
#include "Classes/battle/entity/EnemySpriteModel.h"
#include "Classes/foundation/GameDate.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {

// A shot as first seen, at the end of the frame it was fired in (it has made one step).
struct SeenShot {
    int frame;  // Frames since the flight began, from 1.
    int kind;
    float angle;  // Its rotation, which is its heading.
    float speed;
    engine::Vec2 at;
    engine::Vec2 owner;  // Where the plane was at the end of that frame.
};

// Whether a shot heads along the line from `from` (where its plane was when it fired) to
// `target`, within `degrees`.
inline bool headsAt(const SeenShot& shot, engine::Vec2 target, engine::Vec2 from,
                    float degrees = 0.5f) {
    const float a = shot.angle * 0.017453292f;
    const engine::Vec2 heading(-std::sin(a), -std::cos(a));
    const engine::Vec2 to = target - from;
    const float cosine = (heading.x * to.x + heading.y * to.y) / std::hypot(to.x, to.y);
    return cosine >= std::cos(degrees * 0.017453292f);
}

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The frames between one and the next.
inline std::vector<int> gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        out.push_back(frames[i] - frames[i - 1]);
    }
    return out;
}

// The frame a plane that waits `index` × 0.5 s starts in (it moves from the next one).
inline int startFrame(int index) {
    return index == 0 ? 1 : 30 * index;
}

// One enemy on the field, followed frame by frame: its path, the new enemy shots, its end.
class Flight {
public:
    Flight(harness::Headless& headless, EnemySpriteModel* enemy)
        : headless_(headless), enemy_(enemy) {
        mediator().addESprite(enemy, 0);
        path_.push_back(enemy->position());
    }

    // Steps `frames` frames (fewer if `untilGone` and the plane dies first).
    void run(int frames, bool untilGone = false) {
        for (int i = 0; i < frames && !(untilGone && enemy_->isDead()); ++i) {
            headless_.step();
            ++frame_;
            path_.push_back(enemy_->position());
            if (enemy_->isDead() && goneAt_ == 0) {
                goneAt_ = frame_;
            }
            collectShots();
        }
    }
    void runUntilGone(int frames) { run(frames, true); }

    [[nodiscard]] EnemySpriteModel& enemy() const { return *enemy_; }
    // Its box's size, for the small enemies (what their edge tests use).
    [[nodiscard]] engine::Size size() const {
        return static_cast<const SmallEnemy&>(*enemy_).size();
    }
    // The position at the end of frame f (0: the start).
    [[nodiscard]] engine::Vec2 at(int f) const { return path_.at(static_cast<std::size_t>(f)); }
    [[nodiscard]] const std::vector<SeenShot>& shots() const { return shots_; }
    // The frames in which shots came, each once.
    [[nodiscard]] std::vector<int> shotFrames() const {
        std::vector<int> frames;
        for (const SeenShot& shot : shots_) {
            if (frames.empty() || frames.back() != shot.frame) {
                frames.push_back(shot.frame);
            }
        }
        return frames;
    }
    // The frame the plane was found dead in; 0 while it lives.
    [[nodiscard]] int goneAt() const { return goneAt_; }
    [[nodiscard]] int frame() const { return frame_; }

private:
    void collectShots() {
        for (EnemySpriteModel* entity : mediator().enemyFire()) {
            auto* shot = dynamic_cast<EnemyBullet*>(entity);
            if (shot == nullptr || seen_.count(shot) != 0) {
                continue;
            }
            seen_.insert(shot);
            held_.emplace_back(shot);  // Held, so that no later shot reuses its address.
            shots_.push_back({frame_, shot->kind(), shot->rotation(),
                              std::hypot(shot->vx(), shot->vy()), shot->position(),
                              enemy_->position()});
        }
    }

    harness::Headless& headless_;
    engine::RefPtr<EnemySpriteModel> enemy_;
    std::vector<engine::Vec2> path_;
    std::vector<SeenShot> shots_;
    std::set<const EnemyBullet*> seen_;
    std::vector<engine::RefPtr<EnemyBullet>> held_;
    int frame_ = 0;
    int goneAt_ = 0;
};

// The enemy side's tests: a still battle (BattleTest::enterStill) and ways to read its fire.
class EnemyTest : public BattleTest {
protected:
    // The members of the enemy-fire list that are a T, in list order.
    template <class T>
    static std::vector<T*> enemyFireOf() {
        std::vector<T*> found;
        for (EnemySpriteModel* entity : mediator().enemyFire()) {
            if (auto* shot = dynamic_cast<T*>(entity)) {
                found.push_back(shot);
            }
        }
        return found;
    }

    // Puts the hero at `position`, out of the way of what a test watches.
    static void parkHero(engine::Vec2 position) { hero().setPosition(position); }

    // The hero parked below the screen's bottom left, where no path comes near it and what is
    // aimed at it leaves the screen: nothing ends the battle or stops a plane on its way.
    static void parkHeroAway() { parkHero({-300.0f, -300.0f}); }
};

}  // namespace battletest
