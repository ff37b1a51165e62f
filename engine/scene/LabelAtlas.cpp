/*
 * Draws each character as a quad cut from a single-row character map. Setting the text only stores
 * it and updates the content size; the cells are looked up on every draw, so a new string needs no
 * new texture. Initialisation succeeds even without a map, and drawing then does nothing.
 */
#include "engine/scene/LabelAtlas.h"

#include <cmath>

#include "engine/asset/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/RectQuad.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, char startChar) {
    return createWith<LabelAtlas>([&](LabelAtlas& label) {
        return label.initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
    });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, char startChar) {
    if (!Node::init() || itemWidth <= 0 || itemHeight <= 0) {
        return false;
    }
    // The texture cache logs a missing map.
    texture_ = TextureCache::instance().addImage(charMapFile);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = static_cast<unsigned char>(startChar);
    // Comes after the item sizes are stored, because the content size is computed from them.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Counts bytes, so a character encoded in two bytes takes two cells of width.
    setContentSize({static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                    static_cast<float>(itemHeight_)});
}

void LabelAtlas::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) {
        return;
    }
    // Cells are given in points; a dense map has more texels to each.
    const int cellWide = static_cast<int>(std::lround(itemWidth_ * texture_->density()));
    const int cellHigh = static_cast<int>(std::lround(itemHeight_ * texture_->density()));
    // A small item at a low density can round to 0, which would divide by zero below.
    if (cellWide <= 0) {
        return;
    }
    // A 320 texel map with 32 texel cells has 10; with '0' first, '7' is cell 7 and spans 0.7 to
    // 0.8 of the width. A partial cell at the right edge is not counted.
    const int cells = texture_->pixelsWide() / cellWide;
    const float wide = static_cast<float>(texture_->pixelsWide());
    const float high = static_cast<float>(texture_->pixelsHigh());
    const float top = 0.0f;  // The one row of cells starts at the image's top.
    const float bottom = static_cast<float>(cellHigh) / high;
    const Color4B color = drawColor(*this);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Both sides are unsigned bytes, so characters above 127 do not turn negative where char
        // is signed.
        const int cell = static_cast<unsigned char>(text_[i]) - startChar_;
        if (cell < 0 || cell >= cells) {
            continue;
        }
        const float left = static_cast<float>(cell * cellWide) / wide;
        const float right = static_cast<float>((cell + 1) * cellWide) / wide;
        const Rect place(static_cast<float>(i) * static_cast<float>(itemWidth_), 0.0f,
                         static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
        queue.addQuad(
            texture_.get(), BlendMode::Alpha,
            rectQuad(nodeToWorld, place,
                     {{left, bottom}, {right, bottom}, {left, top}, {right, top}}, color));
    }
}

}  // namespace engine
