/*
 * Renders and measures text through SDL_ttf. openFontFace starts the library and opens the font,
 * then hands both to a face whose destructor undoes them in reverse. Text with a line break takes
 * the wrapped path, other text the single-line one, and render returns its pixels as an RgbaImage
 * after freeing the SDL surfaces.
 */
#include <SDL_ttf.h>

#include "engine/scene/private/FontFace.h"

namespace engine {

namespace {

// SDL_ttf counts its starts, so each face holds one while it is open.
class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override {
        // The font must be closed while the library still runs, as the TTF_Quit that follows may
        // be the last one.
        TTF_CloseFont(font_);
        TTF_Quit();
    }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    std::optional<RgbaImage> render(const std::string& text, std::string& error) override {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* glyphs = nullptr;
        if (text.find('\n') != std::string::npos) {
            TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
            // A wrap length of 0 breaks lines only at the newlines, not at a width.
            glyphs = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), white, 0);
        } else {
            glyphs = TTF_RenderUTF8_Blended(font_, text.c_str(), white);
        }
        // RGBA32 lays the bytes out as R, G, B, A on either byte order. A failed render skips the
        // conversion and shares its error path; freeing a null surface does nothing.
        SDL_Surface* rgba = glyphs != nullptr
                                ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0)
                                : nullptr;
        SDL_FreeSurface(glyphs);
        if (rgba == nullptr) {
            error = TTF_GetError();
            return std::nullopt;
        }
        // Rows may be padded, so the pitch is passed along with the width.
        RgbaImage image = RgbaImage::fromRows(
            rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
        SDL_FreeSurface(rgba);
        return image;
    }

    std::optional<Size> measure(const std::string& text, std::string& error) override {
        if (text.find('\n') != std::string::npos) {
            // The wrapped lines' layout is SDL_ttf's own: only rendering gives its size.
            const std::optional<RgbaImage> image = render(text, error);
            return image ? std::optional<Size>(Size(static_cast<float>(image->width),
                                                    static_cast<float>(image->height)))
                         : std::nullopt;
        }
        int wide = 0;
        int high = 0;
        if (TTF_SizeUTF8(font_, text.c_str(), &wide, &high) != 0) {
            error = TTF_GetError();
            return std::nullopt;
        }
        return Size(static_cast<float>(wide), static_cast<float>(high));
    }

private:
    TTF_Font* const font_;
};

}  // namespace

std::unique_ptr<FontFace> openFontFace(const std::string& path, int pointSize, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font == nullptr) {
        error = TTF_GetError();
        // No face exists yet whose destructor would balance the TTF_Init above.
        TTF_Quit();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font);
}

}  // namespace engine
