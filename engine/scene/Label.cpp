/*
 * Turns a string into one texture and draws it as a single quad. The initialiser and the setters
 * store their values and call render, which rasterises the text, adds any outline, sets the
 * content size in points and creates the texture. Drawing only reads those results, so a change to
 * the stored text, font or outline must be followed by render.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/RectQuad.h"
#include "engine/scene/private/FontCache.h"
#include "engine/scene/private/FontFace.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, int fontSize) {
    return createWith<Label>(
        [&](Label& label) { return label.initWithTTF(text, fontFile, fontSize); });
}

// Assigns the fields directly, so the text is rendered once rather than once per setter. A font
// that cannot be opened still gives true, with an empty label.
bool Label::initWithTTF(const std::string& text, const std::string& fontFile, int fontSize) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    render();
    return true;
}

// The comparison makes it cheap to set the same text every frame; without it each call would
// rasterise again and create a new texture.
void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile != fontFile_) {
        fontFile_ = fontFile;
        render();
    }
}

void Label::setFontSize(int fontSize) {
    if (fontSize != fontSize_) {
        fontSize_ = fontSize;
        render();
    }
}

void Label::setOutline(Color3B colour, int pixels) {
    // Clamped before the comparison, so a negative width counts as the 0 it is stored as.
    pixels = std::max(pixels, 0);
    if (colour != outlineColour_ || pixels != outlinePixels_) {
        outlineColour_ = colour;
        outlinePixels_ = pixels;
        render();
    }
}

namespace {

// The glyphs over a ring grown from their own coverage, so that every line and every glyph sits
// exactly on its ring (SDL_ttf's outlined glyphs lay out wrapped lines a pixel apart).
RgbaImage withOutline(const RgbaImage& glyphs, Color3B colour, int pixels) {
    const int wide = glyphs.width + 2 * pixels;
    const int high = glyphs.height + 2 * pixels;
    RgbaImage out{wide, high,
                  std::vector<std::uint8_t>(std::size_t{4} * static_cast<std::size_t>(wide) *
                                            static_cast<std::size_t>(high))};
    // Coverage at a point of the glyph image, 0 outside it: the output is larger on every side, so
    // the loops below do ask beyond the edges.
    auto alphaAt = [&glyphs](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= glyphs.width || y >= glyphs.height) {
            return 0;
        }
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(glyphs.width) +
            static_cast<std::size_t>(x);
        return glyphs.pixels[at * 4 + 3];
    };
    // The offsets within the outline's reach, found once rather than at every pixel.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -pixels; dy <= pixels; ++dy) {
        for (int dx = -pixels; dx <= pixels; ++dx) {
            // For 1 pixel this keeps the centre and its four neighbours; a corner has 1 + 1 = 2
            // and drops out. Subtracting `pixels` maps an output position back to the glyph image.
            if (dx * dx + dy * dy <= pixels * pixels) {
                disc.emplace_back(dx - pixels, dy - pixels);
            }
        }
    }
    for (int y = 0; y < high; ++y) {
        std::uint8_t* row = out.pixels.data() + std::ptrdiff_t{y} * wide * 4;
        for (int x = 0; x < wide; ++x) {
            int ring = 0;
            for (auto it = disc.begin(); it != disc.end() && ring < 255; ++it) {
                ring = std::max(ring, alphaAt(x + it->first, y + it->second));
            }
            const int glyph = alphaAt(x - pixels, y - pixels);
            // The ring's share under the glyph, rounded once so no channel passes 255.
            const int under = ring * (255 - glyph) / 255;
            // With glyph 128 and ring 255, under is 127 and alpha 255, so a black outline gives
            // channels of 255 * 128 / 255 = 128. Dividing by alpha keeps the colour
            // unpremultiplied; alpha 0 is handled apart, as it cannot divide.
            const int alpha = glyph + under;
            auto blend = [&](int ringChannel) {
                return static_cast<std::uint8_t>(
                    alpha == 0 ? 0 : (255 * glyph + ringChannel * under) / alpha);
            };
            std::uint8_t* pixel = row + std::ptrdiff_t{x} * 4;
            pixel[0] = blend(colour.r);
            pixel[1] = blend(colour.g);
            pixel[2] = blend(colour.b);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return out;
}

}  // namespace

void Label::render() {
    // Cleared first, so that every early return below leaves an empty label instead of the old
    // text.
    texture_.reset();
    setContentSize({});
    // Rasterised at the density of the images around it, laid out in points as at 1x, so that
    // it sits alike at every density.
    const int density = FileUtils::instance().density();
    FontFace* font = FontCache::instance().font(fontFile_, fontSize_ * density);
    FontFace* laidOut = density == 1 ? font : FontCache::instance().font(fontFile_, fontSize_);
    if (font == nullptr || laidOut == nullptr || text_.empty()) {
        return;
    }
    // White glyphs, so that the node's colour tints them without another render.
    std::string error;
    std::optional<RgbaImage> glyphs = font->render(text_, error);
    std::optional<Size> size;
    if (glyphs) {
        size = Size(static_cast<float>(glyphs->width), static_cast<float>(glyphs->height));
    }
    if (glyphs && density != 1) {
        // At density 2 a 20 point label is rasterised at 40 but takes its size from the font at
        // 20, so its layout matches density 1.
        size = laidOut->measure(text_, error);
    }
    if (!glyphs || !size) {
        log(LogLevel::Error, "Label", "cannot render \"%s\" in %s: %s", text_.c_str(),
            fontFile_.c_str(), error.c_str());
        return;
    }
    if (outlinePixels_ > 0) {
        glyphs = withOutline(*glyphs, outlineColour_, outlinePixels_ * density);
    }
    // In points, unlike the ring above: an outline of 3 at density 2 is 6 pixels on each side of
    // the bitmap and adds 6 points to the width and height.
    const auto outline = static_cast<float>(2 * outlinePixels_);
    setContentSize({size->width + outline, size->height + outline});
    texture_ = TextureCache::instance().createTexture(glyphs->width, glyphs->height,
                                                      glyphs->pixels.data(), glyphs->width * 4);
    if (texture_) {
        texture_->setDensity(static_cast<float>(density));
    }
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_) {
        return;
    }
    const Size size = contentSize();
    queue.addQuad(texture_.get(), BlendMode::Alpha,
                  rectQuad(nodeToWorld, {0.0f, 0.0f, size.width, size.height}, wholeTexture(),
                           drawColor(*this)));
}

}  // namespace engine
