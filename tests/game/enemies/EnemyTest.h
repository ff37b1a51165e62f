#pragma once

#include <vector>

#include "Classes/battle/EnemySpriteModel.h"
#include "Classes/foundation/GameDate.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {

// A live battle in which only what a test puts on the field moves: the hero holds its fire,
// the wave clock and the timetable stand still, and the field starts empty.
class EnemyTest : public BattleTest {
protected:
    Play* enterStill(int stage = 1) {
        Play* battle = enterQuiet(stage);
        if (battle != nullptr) {
            GameDate::isBossTime = true;
            clearField();
        }
        return battle;
    }

    // Takes every entity off the field and out of the controller's lists.
    static void clearField() {
        Mediator& m = mediator();
        for (const engine::RefVector<EnemySpriteModel>* list :
             {&m.enemies(), &m.enemyFire(), &m.heroFire()}) {
            for (EnemySpriteModel* entity : *list) {
                entity->removeFromParentAndCleanup(true);
            }
        }
        m.freeCCArray();
    }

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
};

}  // namespace battletest
