/*
 * Two small factories that create a sprite from a frame name or an image and position it; adding
 * it to a parent is the caller's job.
 */
#include "Classes/tools/PlacedSprite.h"

engine::Sprite* frameSpriteAt(const std::string& frame, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    return sprite;
}

engine::Sprite* imageSpriteAt(const std::string& image, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setPosition(position);
    return sprite;
}
