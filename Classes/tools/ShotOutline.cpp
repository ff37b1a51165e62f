#include "Classes/tools/ShotOutline.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace {

// The ring's drawn diameter in its 64-point image, and how far it reaches past the shot.
constexpr float kRingDiameter = 61.0f;
constexpr float kReach = 1.35f;
constexpr float kSmallest = 14.0f;

}  // namespace

void ShotOutline::ring(engine::Node* shot) {
    if (shot == nullptr || shot->getChildByTag(kTag) != nullptr) {
        return;
    }
    const engine::Size size = shot->contentSize();
    const float across = std::max({size.width, size.height, kSmallest}) * kReach;
    engine::Sprite* ring = engine::Sprite::create(kImage);
    ring->setPosition(size.width / 2.0f, size.height / 2.0f);
    ring->setScale(across / kRingDiameter);
    shot->addChild(ring, -1, kTag);
}
