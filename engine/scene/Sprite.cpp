#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
template <class Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    init(*sprite);
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite& sprite) { sprite.init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite([&](Sprite& sprite) { sprite.initWithFile(imageFile); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeSprite([&](Sprite& sprite) { sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& sprite) { sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite& sprite) { sprite.initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() = default;

// Every init succeeds: what cannot be found leaves an empty sprite behind a log line, so that
// game code never meets a null.
bool Sprite::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Sprite::init();
    // The texture cache logs a missing image itself.
    if (Texture* texture = TextureCache::instance().addImage(imageFile)) {
        setSpriteFrame(SpriteFrame::createWithTexture(texture));
    }
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    Sprite::init();
    if (texture == nullptr) {
        log(LogLevel::Warning, "Sprite", "no texture: the sprite is empty");
        return true;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    Sprite::init();
    if (frame == nullptr) {
        log(LogLevel::Warning, "Sprite", "no sprite frame: the sprite is empty");
        return true;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    Sprite::init();
    setSpriteFrameByName(frameName);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame != nullptr ? frame->originalSize() : Size());
}

void Sprite::setSpriteFrameByName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (frame == nullptr) {
        log(LogLevel::Warning, "Sprite", "no sprite frame named \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

Texture* Sprite::texture() const {
    return frame_ ? frame_->texture() : nullptr;
}

bool Sprite::makeQuad(const AffineTransform& nodeToWorld, Quad& quad) const {
    if (!frame_ || frame_->texture() == nullptr) {
        return false;
    }
    const Size original = frame_->originalSize();
    const Rect trimmed = frame_->trimmedRect();
    float left = trimmed.minX();
    float bottom = trimmed.minY();
    float right = trimmed.maxX();
    float top = trimmed.maxY();

    FrameTexCoords uv = frame_->texCoords();
    // Mirroring flips the whole untrimmed image, so the trimmed part moves to the other side.
    if (flippedX_) {
        const float mirroredLeft = original.width - right;
        right = original.width - left;
        left = mirroredLeft;
        std::swap(uv.bottomLeft, uv.bottomRight);
        std::swap(uv.topLeft, uv.topRight);
    }
    if (flippedY_) {
        const float mirroredBottom = original.height - top;
        top = original.height - bottom;
        bottom = mirroredBottom;
        std::swap(uv.bottomLeft, uv.topLeft);
        std::swap(uv.bottomRight, uv.topRight);
    }

    const Color4B tint{color().r, color().g, color().b, displayedOpacity()};
    quad.bottomLeft = {nodeToWorld.apply({left, bottom}), uv.bottomLeft, tint};
    quad.bottomRight = {nodeToWorld.apply({right, bottom}), uv.bottomRight, tint};
    quad.topLeft = {nodeToWorld.apply({left, top}), uv.topLeft, tint};
    quad.topRight = {nodeToWorld.apply({right, top}), uv.topRight, tint};
    return true;
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    Quad quad;
    if (makeQuad(nodeToWorld, quad)) {
        queue.addQuad(frame_->texture(), blendMode_, quad);
    }
}

}  // namespace engine
