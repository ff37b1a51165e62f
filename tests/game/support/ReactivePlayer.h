#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/support/Headless.h"

// A player of the real battle, for measuring how hard it is: it sees the battle's entities in
// the scene graph each frame, but acts on what it saw 150 ms (9 steps) earlier, as a person
// does, and moves its finger at most 20 points a step. It dodges the shots and planes it
// expects to meet (each carried on along the way it saw it move), keeps under the enemies to
// hit them, takes the tutorial's lessons when they are shown, bombs when it sees no way out and
// fires the salvo at a boss. It holds one finger on the screen; a second one taps buttons.
class ReactivePlayer {
public:
    static constexpr int kReactionSteps = 9;  // 150 ms at 60 steps a second.
    static constexpr float kMostMove = 20.0f;

    explicit ReactivePlayer(harness::Headless& headless) : headless_(headless) {}

    // Looks at the battle and queues this step's finger move and taps; step the engine after.
    void play();
    // Lets go of the finger (the battle is over).
    void release();

private:
    struct Seen {
        const void* id;
        engine::Rect box;
        bool body;  // A plane, not a shot.
    };
    struct Frame {
        std::vector<Seen> things;
        engine::Vec2 hero;
        bool boss = false;
    };

    [[nodiscard]] Frame look() const;
    // The finger's way for this step, from what was seen kReactionSteps ago; plans a bomb when
    // every way is hit.
    [[nodiscard]] engine::Vec2 choose(const Frame& seen, const Frame& before, engine::Vec2 hero);
    // A thing seen, with its step per frame as seen.
    struct Coming {
        engine::Rect box;
        engine::Vec2 step;
        bool body;
        bool still;  // A missile's column.
    };
    // How much the plane meets on its way from `from` towards `to` over the next half second.
    [[nodiscard]] float danger(const std::vector<Coming>& coming, engine::Vec2 from,
                               engine::Vec2 to, engine::Size hit) const;
    void tapLater(engine::Vec2 point);
    void takeLessons();

    harness::Headless& headless_;
    std::deque<Frame> frames_;
    std::deque<engine::Vec2> moves_;  // The finger's moves since the oldest frame kept.
    engine::Vec2 finger_;
    bool fingerDown_ = false;
    long steps_ = 0;
    long lastSalvo_ = -100000;
    long lastBomb_ = -100000;
    long lessonSeenAt_ = -1;
    // Taps planned for later steps: (step, point).
    std::vector<std::pair<long, engine::Vec2>> taps_;
    mutable engine::Size heroHit_;  // Noted by look.
};
