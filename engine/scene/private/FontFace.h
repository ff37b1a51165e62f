#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/asset/ImageDecoder.h"
#include "engine/base/Geometry.h"

namespace engine {

// One font file at one size, rasterised by the platform's library: SDL_ttf on the desktop,
// stb_truetype on the web.
class FontFace {
public:
    virtual ~FontFace() = default;
    // White glyphs with their coverage as alpha; lines split at '\n' are centred on each other.
    // Nothing, with the reason, when the text cannot be rendered.
    virtual std::optional<RgbaImage> render(const std::string& text, std::string& error) = 0;
    // The size in pixels that render gives the text, without drawing what need not be drawn.
    virtual std::optional<Size> measure(const std::string& text, std::string& error) = 0;
};

// Opens the font file `path` at `pointSize` points (positive). Null, with the reason, when the
// file is not a font the library reads.
std::unique_ptr<FontFace> openFontFace(const std::string& path, int pointSize, std::string& error);

}  // namespace engine
