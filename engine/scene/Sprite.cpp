/*
 * Shows one sprite frame as a quad tinted with the node's colour and displayed opacity. The create
 * functions and inits lead to setSpriteFrame, which sets the frame and the content size together.
 * At draw time shownImage turns the frame and the flip flags into an area and texture corners,
 * makeQuad places them in the world, and draw queues the result. The quad is worked out again for
 * each draw, so a new frame or flip needs no other update.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/RectQuad.h"

namespace engine {

namespace {
// A sprite whose image is missing stays, empty (its init has said why): never a null sprite.
template <class Init>
Sprite* makeSprite(Init init) {
    return createWith<Sprite>([&](Sprite& sprite) {
        init(sprite);
        return true;
    });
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
    // Clears the frame and zeroes the size, so an init that finds no image leaves the sprite empty
    // even if it had a frame before.
    setSpriteFrame(nullptr);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    // The qualified call runs this class's init even when a subclass overrides it, so an override
    // that calls initWithFile does not recurse.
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
    // The untrimmed size, so trimming a frame's transparent border does not shift the image around
    // the anchor.
    setContentSize(frame != nullptr ? frame->originalSize() : Size());
}

void Sprite::setSpriteFrameByName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    // An unknown name keeps the frame already shown; only after an init is that the empty one.
    if (frame == nullptr) {
        log(LogLevel::Warning, "Sprite", "no sprite frame named \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

Texture* Sprite::texture() const {
    return frame_ ? frame_->texture() : nullptr;
}

std::optional<Sprite::ShownImage> Sprite::shownImage() const {
    if (!frame_ || frame_->texture() == nullptr) {
        return std::nullopt;
    }
    const Size original = frame_->originalSize();
    ShownImage shown{frame_->trimmedRect(), frame_->texCoords()};
    Rect& area = shown.area;
    FrameTexCoords& uv = shown.texCoords;
    // Mirroring flips the whole untrimmed image, so the trimmed part moves to the other side.
    if (flippedX_) {
        // With an original width of 100 and a trimmed part from 10 to 40, the mirrored part starts
        // at 100 - 40 = 60 and ends at 90.
        area.origin.x = original.width - area.maxX();
        // Swapping the corners' coordinates mirrors the picture itself; moving the area alone
        // would leave it unmirrored in its new place.
        std::swap(uv.bottomLeft, uv.bottomRight);
        std::swap(uv.topLeft, uv.topRight);
    }
    if (flippedY_) {
        area.origin.y = original.height - area.maxY();
        std::swap(uv.bottomLeft, uv.topLeft);
        std::swap(uv.bottomRight, uv.topRight);
    }
    return shown;
}

bool Sprite::makeQuad(const AffineTransform& nodeToWorld, Quad& quad) const {
    const std::optional<ShownImage> shown = shownImage();
    if (!shown) {
        return false;
    }
    quad = rectQuad(nodeToWorld, shown->area, shown->texCoords,
                    {color().r, color().g, color().b, displayedOpacity()});
    return true;
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    Quad quad;
    // True means shownImage found both a frame and its texture, so frame_ needs no check of its
    // own here.
    if (makeQuad(nodeToWorld, quad)) {
        queue.addQuad(frame_->texture(), blendMode_, quad);
    }
}

}  // namespace engine
