/*
 * Gives the hero side's shots their common flight, hit box and end. A subclass calls setUp once
 * from its init; tick then adds the stored step each frame until the shot leaves the screen or
 * setReomve ends it.
 */
#include "Classes/battle/hero/HeroShot.h"

#include <cmath>

#include "Classes/battle/hero/BExp.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTopEdge = 800.0f;
}  // namespace

void HeroShot::setUp(int kind, const std::string& frame, engine::Vec2 position, float angle,
                     float speed, float attack, float widthFactor) {
    kind_ = kind;
    myInit();
    attack_ = attack;
    initWithSpriteFrameName(frame);
    setPosition(position);
    setRotation(angle);
    // The angle is measured from straight up, so sine gives x and cosine y: speed 8 at 3 degrees
    // steps about (0.42, 7.99).
    stepX_ = std::sin(angle * kDegreesToRadians) * speed;
    stepY_ = std::cos(angle * kDegreesToRadians) * speed;
    box_ = {contentSize().width * widthFactor, contentSize().height};
}

void HeroShot::tick(float dt) {
    EnemySpriteModel::tick(dt);
    setPosition(positionX() + stepX_, positionY() + stepY_);
    // Tests the box's upper edge: a box 30 high dies once its centre passes 785.
    if (positionY() + box_.height / 2.0f > kTopEdge) {
        dead_ = true;
    }
}

engine::Rect HeroShot::getCollisionRect() const {
    return engine::Rect::centredOn(position(), box_);
}

void HeroShot::setReomve(bool, float) {
    if (engine::Node* layer = parent()) {
        if (BExp* spark = BExp::BExpInit({positionX(), positionY() + 25.0f}, 1)) {
            layer->addChild(spark, 3);
        }
    }
    dead_ = true;
}
