/*
 * Flies a fixed dive as one queued action, whose last step calls endAction.
 */
#include "Classes/battle/enemies/Enemy1.h"

#include "engine/action/Actions.h"

Enemy1* Enemy1::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<Enemy1>(tier, side, index, start);
}

bool Enemy1::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 0, start, {90.0f, 50.0f, 10.0f});
    // Half a width in from the edge: a plane 60 wide turns at x 30 or 450.
    const float edgeX = side == 0 ? size_.width / 2.0f : 480.0f - size_.width / 2.0f;
    // The index staggers a group: index 3 waits 1.5 s, then dives for 1.2 + 0.5 + 1.2 = 2.9 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(index) * 0.5f),
                                       engine::MoveTo::create(1.2f, {start.x, 500.0f}),
                                       engine::MoveTo::create(0.5f, {edgeX, 380.0f}),
                                       engine::MoveTo::create(1.2f, {240.0f, -100.0f}),
                                       engine::CallFunc::create([this] { endAction(); })));
    return true;
}

// The path is all in the action, its end included.
void Enemy1::tick(float) {
}
