#include "engine/scene/Label.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/RectQuad.h"
#include "engine/scene/private/FontCache.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, int fontSize) {
    return createWith<Label>(
        [&](Label& label) { return label.initWithTTF(text, fontFile, fontSize); });
}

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
    pixels = std::max(pixels, 0);
    if (colour != outlineColour_ || pixels != outlinePixels_) {
        outlineColour_ = colour;
        outlinePixels_ = pixels;
        render();
    }
}

namespace {

// White glyphs, so that the node's colour tints them without another render.
SDL_Surface* renderGlyphs(TTF_Font* font, const std::string& text) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = nullptr;
    if (text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    } else {
        glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    SDL_Surface* rgba =
        glyphs != nullptr ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(glyphs);
    return rgba;
}

// The glyphs over a ring grown from their own coverage, so that every line and every glyph sits
// exactly on its ring (SDL_ttf's outlined glyphs lay out wrapped lines a pixel apart).
SDL_Surface* withOutline(SDL_Surface* glyphs, Color3B colour, int pixels) {
    const int wide = glyphs->w + 2 * pixels;
    const int high = glyphs->h + 2 * pixels;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        return nullptr;
    }
    auto alphaAt = [glyphs](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= glyphs->w || y >= glyphs->h) {
            return 0;
        }
        return static_cast<const std::uint8_t*>(glyphs->pixels)[y * glyphs->pitch + x * 4 + 3];
    };
    const int reach = pixels * pixels;
    for (int y = 0; y < high; ++y) {
        auto* row = static_cast<std::uint8_t*>(out->pixels) + std::ptrdiff_t{y} * out->pitch;
        for (int x = 0; x < wide; ++x) {
            int ring = 0;
            for (int dy = -pixels; dy <= pixels && ring < 255; ++dy) {
                for (int dx = -pixels; dx <= pixels; ++dx) {
                    if (dx * dx + dy * dy <= reach) {
                        ring = std::max(ring, alphaAt(x - pixels + dx, y - pixels + dy));
                    }
                }
            }
            const int glyph = alphaAt(x - pixels, y - pixels);
            // The ring's share under the glyph, rounded once so no channel passes 255.
            const int under = ring * (255 - glyph) / 255;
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

// The text's size in points as the 1x set lays it out, so that it sits alike at every density.
std::optional<Size> laidOutSize(TTF_Font* font, const std::string& text, int outline) {
    int wide = 0;
    int high = 0;
    if (text.find('\n') == std::string::npos) {
        if (TTF_SizeUTF8(font, text.c_str(), &wide, &high) != 0) {
            return std::nullopt;
        }
    } else {
        SDL_Surface* glyphs = renderGlyphs(font, text);
        if (glyphs == nullptr) {
            return std::nullopt;
        }
        wide = glyphs->w;
        high = glyphs->h;
        SDL_FreeSurface(glyphs);
    }
    return Size(static_cast<float>(wide + 2 * outline), static_cast<float>(high + 2 * outline));
}

}  // namespace

void Label::render() {
    texture_.reset();
    setContentSize({});
    // Drawn at the density of the images around it, placed in points.
    const int density = FileUtils::instance().density();
    TTF_Font* font = FontCache::instance().font(fontFile_, fontSize_ * density);
    if (font == nullptr || text_.empty()) {
        return;
    }
    SDL_Surface* rgba = renderGlyphs(font, text_);
    if (rgba != nullptr && outlinePixels_ > 0) {
        SDL_Surface* outlined = withOutline(rgba, outlineColour_, outlinePixels_ * density);
        SDL_FreeSurface(rgba);
        rgba = outlined;
    }
    std::optional<Size> size;
    if (rgba != nullptr) {
        size = Size(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    }
    if (rgba != nullptr && density != 1) {
        TTF_Font* laidOut = FontCache::instance().font(fontFile_, fontSize_);
        size = laidOut != nullptr ? laidOutSize(laidOut, text_, outlinePixels_) : std::nullopt;
    }
    if (!size) {
        log(LogLevel::Error, "Label", "cannot render \"%s\" in %s: %s", text_.c_str(),
            fontFile_.c_str(), TTF_GetError());
        SDL_FreeSurface(rgba);
        return;
    }
    setContentSize(*size);
    texture_ = TextureCache::instance().createTexture(
        rgba->w, rgba->h, static_cast<const unsigned char*>(rgba->pixels), rgba->pitch);
    if (texture_) {
        texture_->setDensity(static_cast<float>(density));
    }
    SDL_FreeSurface(rgba);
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
