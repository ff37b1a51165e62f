/*
 * Flies a gift carrier in a straight line, down or sideways by side, and pays out when it is shot
 * down. tick only moves it and ends it at the edge, without a reward; the prop, explosion, score
 * and sound all come from setReomve once hp_ is used up.
 */
#include "Classes/battle/enemies/GiftEnemy.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/GameRandom.h"

namespace {
constexpr int kBlueGem = 1;
constexpr int kRedGem = 2;
}  // namespace

GiftEnemy* GiftEnemy::EnemyInit(int side, int unusedA, int unusedB, engine::Vec2 start) {
    return engine::createAutoreleased<GiftEnemy>(side, unusedA, unusedB, start);
}

bool GiftEnemy::init(int side, int, int, engine::Vec2 start) {
    setUpWithFrame("gift_0.png", start, {side == 0 ? 30.0f : 33.0f, 5.0f, 20.0f});
    if (side == 0) {
        stepY_ = -8.0f;
    } else {
        // Side 1 flies right, and any other non-zero side flies left.
        stepX_ = side == 1 ? 6.0f : -6.0f;
        setRotation(side == 1 ? -90.0f : 90.0f);
    }
    return true;
}

void GiftEnemy::tick(float) {
    moveByStep();
    // Only the edge it flies towards: a leftward plane starts near the right-hand limit.
    const float right = positionX() + size_.width;
    if (isBelowBottom() || (stepX_ > 0.0f && right >= 650.0f) ||
        (stepX_ < 0.0f && right <= -250.0f)) {
        dead_ = true;
    }
}

// No once-only guard: every hit that finds it spent pays again.
void GiftEnemy::setReomve(bool, float damage) {
    hp_ -= damage;
    if (hp_ > 0.0f) {
        return;
    }
    dead_ = true;
    // The comparison includes 75, so a draw of 75 still gives kBlueGem and 76 gives kRedGem.
    Singleton<Mediator>::getInstance()->addProp(GameRandom::below(100) <= 75 ? kBlueGem : kRedGem,
                                                position());
    // The explosion joins the carrier's parent, so it doesn't depend on the carrier staying.
    // Without a parent only the explosion is skipped.
    if (engine::Node* layer = parent()) {
        if (Explosion* explosion = Explosion::ExplosionInit(position(), 1)) {
            layer->addChild(explosion, 4);
        }
    }
    // The sum is made in float and cast back, which drops any fraction.
    GameDate::score = static_cast<int>(static_cast<float>(GameDate::score) + scoreValue_);
    Common::playEffect("enemyBoom.ogg");
}
