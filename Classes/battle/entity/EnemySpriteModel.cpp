/*
 * Holds the default behaviour of everything that collides in a battle, and the payout for a
 * destroyed enemy. Death is just a flag here, raised by leaving the bottom edge or by endAction.
 * getPrize adds the score first, then may drop a pick-up, show an explosion and refresh the score
 * display.
 */
#include "Classes/battle/entity/EnemySpriteModel.h"

#include "Classes/battle/Mediator.h"
#include "Classes/battle/entity/Explosion.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/GameRandom.h"

void EnemySpriteModel::myInit() {
    type_ = EntityType::kHeavy;
    hp_ = 1.0f;
    dead_ = false;
    stepX_ = 0.0f;
    stepY_ = 0.0f;
    attack_ = 5.0f;
    scoreValue_ = 5.0f;
    prizePaid_ = false;
    fullHp_ = 0.0f;
}

void EnemySpriteModel::tick(float) {
    if (positionY() + contentSize().height <= 0.0f) {
        stopAllActions();
        dead_ = true;
    }
}

engine::Rect EnemySpriteModel::getCollisionRect() const {
    return {};
}

void EnemySpriteModel::setReomve(bool, float) {
}

void EnemySpriteModel::getPrize(int) {
    if (prizePaid_) {
        return;
    }
    GameDate::score = static_cast<int>(static_cast<float>(GameDate::score) + scoreValue_);
    prizePaid_ = true;

    Mediator* mediator = Singleton<Mediator>::getInstance();
    if (dead_) {
        // With r from 0 to 99, 61 and up drops kind 0 (39 in 100), 0 to 20 drops one of kinds 3 to
        // 11 (21 in 100), and 21 to 60 drops nothing.
        const int r = GameRandom::below(100);
        if (r > 60) {
            mediator->addProp(0, position());
        } else if (r <= 20) {
            const int kind =
                GameRandom::below(100) > 30 ? 3 + GameRandom::below(7) : 10 + GameRandom::below(2);
            mediator->addProp(kind, position());
        }
    }
    // The explosion joins the enemy's parent, not the enemy, so it can play on after the enemy is
    // taken away.
    if (engine::Node* layer = parent()) {
        if (Explosion* explosion = Explosion::ExplosionInit(position(), 0)) {
            layer->addChild(explosion, 4);
        }
    }
    Common::playEffect("enemyBoom.ogg");
    mediator->showScore();
}

void EnemySpriteModel::removePartent() {
}

void EnemySpriteModel::freeze(bool frozen) {
    if (frozen) {
        pause();
    } else {
        resume();
    }
}

void EnemySpriteModel::endAction() {
    dead_ = true;
}
