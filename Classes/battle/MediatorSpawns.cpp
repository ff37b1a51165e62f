// The controller's entry points for the enemy side: waves and the rocket wave, the after-boss
// phase, bosses, big enemies and pick-ups. The clocks and the collision pass call them on their
// schedule; the formations, bosses and pick-ups themselves are not in the game yet, so for now
// they keep the wave clock's book and put nothing on the field.

#include "Classes/battle/Mediator.h"

void Mediator::addEPlane(int, int) {
    waveCount_ += 1.0f;
    if (waveCount_ >= 10.0f) {
        addEnemyPlane();
        waveCount_ = 0.0f;
        // The wave after a rocket wave comes a second later than usual.
        waveTime_ = -1.0f;
        return;
    }
    waveTime_ = 0.0f;
}

void Mediator::addEnemyPlane() {
}

void Mediator::addGift(float) {
}

void Mediator::addBigEnemy() {
}

void Mediator::addProp(int, engine::Vec2) {
}
