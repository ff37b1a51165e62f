#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/RectQuad.h"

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

void Label::render() {
    texture_.reset();
    setContentSize({});
    TTF_Font* font = FontCache::instance().font(fontFile_, fontSize_);
    if (font == nullptr || text_.empty()) {
        return;
    }
    // White glyphs, so that the node's colour tints them without another render.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = nullptr;
    if (text_.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    } else {
        glyphs = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
    }
    SDL_Surface* rgba =
        glyphs != nullptr ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) {
        log(LogLevel::Error, "Label", "cannot render \"%s\" in %s: %s", text_.c_str(),
            fontFile_.c_str(), TTF_GetError());
        return;
    }
    setContentSize({static_cast<float>(rgba->w), static_cast<float>(rgba->h)});
    texture_ = TextureCache::instance().createTexture(
        rgba->w, rgba->h, static_cast<const unsigned char*>(rgba->pixels), rgba->pitch);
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
