#pragma once

#include <vector>

#include "Classes/battle/EnemySpriteModel.h"
#include "Classes/foundation/GameDate.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "tests/game/battle/BattleTest.h"

namespace battletest {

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
};

}  // namespace battletest
