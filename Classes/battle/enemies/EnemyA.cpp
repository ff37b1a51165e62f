/*
 * Steers one plane by two flags: with neither set it descends, circling_ walks the angle round the
 * half circle, and leaving_ climbs until the plane is marked dead. tick tests leaving_ first, so
 * clearing circling_ at the end of the arc doesn't start the descent again.
 */
#include "Classes/battle/enemies/EnemyA.h"

namespace {
const engine::Vec2 kCentre(240.0f, 400.0f);
constexpr float kRadius = 120.0f;
}  // namespace

EnemyA* EnemyA::EnemyInit(int tier, int side, int index, engine::Vec2 start) {
    return engine::createAutoreleased<EnemyA>(tier, side, index, start);
}

bool EnemyA::init(int tier, int side, int index, engine::Vec2 start) {
    setUp(tier, 0, start, {90.0f, 50.0f, 10.0f});
    angle_ = side >= 0 ? 90.0f : 270.0f;
    angleEnd_ = side >= 0 ? 270.0f : 90.0f;
    angleStep_ = side >= 0 ? 2.0f : -2.0f;
    fireOn_ = true;
    startDelay_ = static_cast<float>(index) * 0.5f;
    return true;
}

void EnemyA::tick(float dt) {
    if (waitingToStart(dt)) {
        return;
    }
    if (leaving_) {
        setPositionY(positionY() + 5.0f);
        if (positionY() > 900.0f) {
            dead_ = true;
        }
        return;
    }
    if (!circling_) {
        setPositionY(positionY() - 5.0f);
        circling_ = positionY() <= kCentre.y;
        return;
    }
    angle_ += angleStep_;
    if (angleStep_ > 0.0f ? angle_ >= angleEnd_ : angle_ <= angleEnd_) {
        angle_ = angleEnd_;
        circling_ = false;
        leaving_ = true;
    } else if (angleStep_ > 0.0f ? positionX() <= 280.0f : positionX() >= 200.0f) {
        // The x tested is still last tick's, since placeOnCircle runs below. The call repeats on
        // later ticks, and fireOn_ lets only the first one through.
        addBullet();
    }
    placeOnCircle(kCentre, kRadius);
}

void EnemyA::addBullet() {
    if (fireOn_) {
        fireAimed(1, 5.0f);
        fireOn_ = false;
    }
}
