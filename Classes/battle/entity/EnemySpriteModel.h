#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The collision classes an entity's type holds (getType), as the controller reads them.
namespace EntityType {
constexpr int kOrdinary = -1;    // A body blow costs the hero the entity's attack.
constexpr int kHeavy = 0;        // A body blow costs the hero 999: big enemies, bosses, default.
constexpr int kUntouchable = 1;  // Hero fire and bombs pass it by: pick-ups, rocket pods.
}  // namespace EntityType

// Every thing that takes part in a battle's collisions: enemies, bosses, every shot and
// missile, the bombs and the pick-ups. The battle controller ticks, measures and hits it once
// per frame; an entity never removes itself, it sets dead and the controller takes it away.
class EnemySpriteModel : public engine::Sprite {
public:
    // One frame. Base: dead once it has left through the bottom edge.
    virtual void tick(float dt);
    // What the overlap tests use. Base: empty, so it never collides.
    [[nodiscard]] virtual engine::Rect getCollisionRect() const;
    // Hit or touched: consumed by the contact, or taking `damage` hit points. Base: nothing.
    virtual void setReomve(bool consumed, float damage);
    // Pays a destroyed enemy's score once; drops a pick-up only if it is dead.
    virtual void getPrize(int unused);
    // Detaches a helper node the entity owns. Base: nothing.
    virtual void removePartent();
    // The battle freezes or runs again. Base: pauses or resumes its own actions and timers.
    virtual void freeze(bool frozen);

    [[nodiscard]] bool isDead() const { return dead_; }
    [[nodiscard]] int getType() const { return type_; }
    [[nodiscard]] float getAttackHP() const { return attack_; }
    [[nodiscard]] float getHp() const { return hp_; }
    [[nodiscard]] float getFullHp() const { return fullHp_; }
    [[nodiscard]] float getStepX() const { return stepX_; }
    [[nodiscard]] float getStepY() const { return stepY_; }
    // Marks the entity dead; the last callback of a flight path.
    void endAction();

protected:
    ~EnemySpriteModel() override = default;
    // The common defaults; every subclass's init starts with it.
    void myInit();

    int type_ = EntityType::kHeavy;
    float hp_ = 1.0f;
    bool dead_ = false;
    float stepX_ = 0.0f;  // Movement per frame, applied by each subclass's tick.
    float stepY_ = 0.0f;
    float attack_ = 5.0f;
    float scoreValue_ = 5.0f;
    bool prizePaid_ = false;
    float fullHp_ = 0.0f;  // Bosses: 0 while entering, when they ignore damage.
};
