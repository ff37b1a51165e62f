// The controller's boss event: the boss of the current stage joins the enemies.

#include "Classes/battle/Mediator.h"
#include "Classes/battle/bosses/BossRoster.h"
#include "Classes/foundation/GameDate.h"

void Mediator::addBoss(int) {
    BossPlane* boss = BossRoster::bossForStage(GameDate::fStar);
    if (boss == nullptr) {
        return;
    }
    GameDate::isBossTime = true;
    add(boss, 3, enemies_);
}
