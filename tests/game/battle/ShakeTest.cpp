/*
 * Runs the Shake action on a bare node, either in a headless scene one frame at a time or by
 * calling its update directly. The position the node started from is the reference: the offsets
 * must stay within the strength, change as often as asked and be gone once the action ends or is
 * stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Classes/tools/GameRandom.h"
#include "Classes/tools/Shake.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessTest.h"

namespace {

using engine::Vec2;

class ShakeTest : public harness::HeadlessTest {};

TEST_F(ShakeTest, ShakesWithinItsFadingStrengthAndPutsTheTargetBack) {
    engine::Node* target = engine::Node::create();
    target->setPosition(100.0f, 200.0f);
    headless.runInScene(target);
    target->runAction(Shake::create(1.5f, {20.0f, 10.0f}, true, 0));

    std::set<float> offsets;
    // At 60 frames a second 1.5 s are 90 frames, so frame 45 allows 20 * 0.5 = 10 points across.
    // The loop stops at 89 because the 90th step ends the action.
    for (int frame = 1; frame < 90; ++frame) {
        headless.step();
        const Vec2 offset = target->position() - Vec2(100.0f, 200.0f);
        const float fade = 1.0f - static_cast<float>(frame) / 90.0f;
        ASSERT_LE(std::fabs(offset.x), 20.0f * fade + 1e-3f) << frame;
        ASSERT_LE(std::fabs(offset.y), 10.0f * fade + 1e-3f) << frame;
        offsets.insert(offset.x);
    }
    EXPECT_GT(offsets.size(), 80u) << "a new offset every frame";
    headless.step();
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_NEAR(target->positionX(), 100.0f, 1e-4f);
    EXPECT_NEAR(target->positionY(), 200.0f, 1e-4f);
}

TEST_F(ShakeTest, ACountedShakeMovesOnlyThatOftenAndStoppingPutsTheTargetBack) {
    engine::Node* target = engine::Node::create();
    headless.runInScene(target);
    engine::Action* shake = target->runAction(Shake::create(1.0f, {30.0f, 30.0f}, false, 4));
    std::set<float> offsets;
    // 50 frames are fewer than the 60 of a one-second shake, so stopAction meets an action still
    // running.
    for (int frame = 0; frame < 50; ++frame) {
        headless.step();
        offsets.insert(target->positionX());
    }
    EXPECT_EQ(offsets.size(), 4u);
    target->stopAction(shake);
    EXPECT_EQ(target->position(), Vec2());
}

TEST_F(ShakeTest, ACloneShakesAlikeAndThereIsNoReverse) {
    const engine::RefPtr<Shake> shake = Shake::create(1.5f, {15.0f, 25.0f}, true, 0);
    const engine::RefPtr<Shake> copy = shake->clone();
    EXPECT_FLOAT_EQ(copy->duration(), 1.5f);
    EXPECT_EQ(shake->reverse(), nullptr);
}

// Each update draws the x offset, then the y offset.
TEST_F(ShakeTest, DrawsTheAcrossOffsetBeforeTheUpOne) {
    GameRandom::seed(20261225);
    const float across = GameRandom::unit();
    const float up = GameRandom::unit();
    // Seeding again replays the same two draws inside update.
    GameRandom::seed(20261225);

    const engine::RefPtr<engine::Node> target(engine::Node::create());
    const engine::RefPtr<Shake> shake = Shake::create(1.0f, {10.0f, 40.0f}, false, 0);
    shake->startWithTarget(target.get());
    shake->update(0.5f);
    // A draw of 0.75 gives 0.75 * 20 - 10 = 5. Halfway through, the strength is still full because
    // fading is off.
    EXPECT_FLOAT_EQ(target->positionX(), across * 20.0f - 10.0f);
    EXPECT_FLOAT_EQ(target->positionY(), up * 80.0f - 40.0f);
}

}  // namespace
