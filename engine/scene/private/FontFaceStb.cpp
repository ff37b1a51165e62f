/*
 * Turns text into white RGBA images with stb_truetype, working from a font file held in memory.
 * openFontFace checks the file's table directory and probes the font before it builds a face,
 * which keeps the bytes because stb goes on reading from them. Both measure and render go through
 * layOutLines and sizeOf, so the size measured is the size drawn. Layout keeps a fractional pen
 * and stores each glyph's place and pixel box; draw then rasterises at the same fraction and
 * merges the coverage into the image's alpha.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "engine/scene/private/FontFace.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// Lays text out as SDL_ttf does on the desktop: the em at the point size, lines as high as the
// font's ascender to descender, wrapped lines a line skip apart and centred, kerning on.

namespace engine {

namespace {

// Reads `count` bytes (at most 4) as a big-endian number: 0x01 0x02 gives 258. It checks no
// bounds, so the caller must know that the bytes are there. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended.
std::uint32_t readBig(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// stb_truetype trusts its input; a damaged file must not make it read past the end, so every
// table the directory names has to lie inside the file.
bool tablesFit(const std::string& bytes, int offset) {
    const auto start = static_cast<std::size_t>(offset);
    // The sign is tested first, as a negative offset has become a huge `start` by now.
    if (offset < 0 || bytes.size() < start + 12) {
        return false;
    }
    // A 12-byte header holds the table count at byte 4, and a 16-byte record per table follows.
    // With 10 tables at offset 0 the file needs at least 12 + 160 = 172 bytes.
    const std::size_t tables = readBig(bytes, start + 4, 2);
    if (tables == 0 || bytes.size() < start + 12 + 16 * tables) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = start + 12 + 16 * i;
        // Held in 64 bits so that the sum below cannot wrap: 0xFFFFFFF0 + 0x20 would come out as
        // 0x10 in 32 bits and pass the test.
        const std::uint64_t tableStart = readBig(bytes, entry + 8, 4);
        const std::uint64_t tableLength = readBig(bytes, entry + 12, 4);
        if (tableStart + tableLength > bytes.size()) {
            return false;
        }
    }
    return true;
}

// The next code point of UTF-8 text; a broken sequence reads as U+FFFD, one byte at a time.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Continuation bytes (0x80 to 0xBF) also get length 2 here, but the next test rejects them
    // together with the leads that begin no valid sequence and sequences cut off by the end of the
    // text.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || at + length > text.size())) {
        ++at;
        return 0xFFFD;
    }
    // The shift leaves just the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    std::uint32_t c = lead < 0x80 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    at += length;
    return c;
}

class StbFontFace : public FontFace {
public:
    // Expects bytes and an offset that openFontFace has already probed, so the result of
    // stbtt_InitFont is not looked at again. It has to run on bytes_, not on the caller's string,
    // because info_ keeps a pointer into the data.
    StbFontFace(std::string bytes, int offset, int pointSize) : bytes_(std::move(bytes)) {
        stbtt_InitFont(&info_, reinterpret_cast<const unsigned char*>(bytes_.data()), offset);
        scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pointSize));
        int ascender = 0;
        int descender = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&info_, &ascender, &descender, &gap);
        // The descender is negative below the baseline, so subtracting it adds its depth. With
        // ascender 1600, descender -400, gap 100 and scale 1/64, the ascent is 25, the height
        // 31.25 rounded up to 32 and the line skip 32.8 rounded up to 33.
        ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascender) * scale_));
        height_ = static_cast<int>(std::ceil(static_cast<float>(ascender - descender) * scale_));
        lineSkip_ =
            static_cast<int>(std::ceil(static_cast<float>(ascender - descender + gap) * scale_));
    }

    [[nodiscard]] bool isUsable() const { return scale_ > 0.0f && height_ > 0; }

    std::optional<RgbaImage> render(const std::string& text, std::string& error) override {
        const std::vector<Line> lines = layOutLines(text);
        const std::optional<Size> size = sizeOf(lines, error);
        if (!size) {
            return std::nullopt;
        }
        RgbaImage image;
        image.width = static_cast<int>(size->width);
        image.height = static_cast<int>(size->height);
        const int width = image.width;
        image.pixels.assign(std::size_t{4} * static_cast<std::size_t>(image.width) *
                                static_cast<std::size_t>(image.height),
                            0);
        // Colour is white even where nothing is drawn, so draw has only alpha to write.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // sizeOf took the widest line, so the left margin is never negative: a line of 61 in
            // an image of 100 starts at 19.
            draw(lines[i], (width - lines[i].width) / 2, static_cast<int>(i) * lineSkip_, image);
        }
        return image;
    }

    std::optional<Size> measure(const std::string& text, std::string& error) override {
        return sizeOf(layOutLines(text), error);
    }

private:
    // `x` is the unrounded pen position; draw splits it again into whole pixel and fraction.
    struct Placed {
        int glyph;
        float x;
        int x0, y0, x1, y1;  // Its bitmap's box at its place, from the pen's whole pixel.
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0;
    };

    // Returns at least one line: empty text gives one empty line, and a trailing newline adds an
    // empty last one, which counts towards the height.
    std::vector<Line> layOutLines(const std::string& text) const {
        std::vector<Line> lines;
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            lines.push_back(layOut(text.substr(from, end - from)));
            if (end == text.size()) {
                return lines;
            }
            from = end + 1;
        }
    }

    // The widest line by the lines' height; nothing (with the reason) for text of no width.
    std::optional<Size> sizeOf(const std::vector<Line>& lines, std::string& error) const {
        int width = 0;
        for (const Line& line : lines) {
            width = std::max(width, line.width);
        }
        if (width == 0) {
            error = "Text has zero width";
            return std::nullopt;
        }
        // Only the last line counts at full height, the ones before it at a line skip each: three
        // lines with skip 33 and height 32 make 98.
        return Size(static_cast<float>(width),
                    static_cast<float>(static_cast<int>(lines.size() - 1) * lineSkip_ + height_));
    }

    Line layOut(const std::string& text) const {
        Line line;
        float pen = 0.0f;
        int previous = 0;
        for (std::size_t at = 0; at < text.size();) {
            const int glyph =
                stbtt_FindGlyphIndex(&info_, static_cast<int>(nextCodePoint(text, at)));
            // Glyph 0 is the font's missing-glyph shape and also stands for the line's start, so
            // neither is kerned with what follows.
            if (previous != 0) {
                pen +=
                    scale_ * static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, previous, glyph));
            }
            int advance = 0;
            int bearing = 0;
            stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
            Placed placed{glyph, pen, 0, 0, 0, 0};
            // The box depends on the pen's fraction, and draw must rasterise with the same
            // fraction for the bitmap to fit it.
            stbtt_GetGlyphBitmapBoxSubpixel(&info_, glyph, scale_, scale_, pen - std::floor(pen),
                                            0.0f, &placed.x0, &placed.y0, &placed.x1, &placed.y1);
            line.glyphs.push_back(placed);
            pen += scale_ * static_cast<float>(advance);
            // Ink can reach past the advance, so the wider of the two counts: a glyph at 10.4 with
            // x1 = 10 ends at 20, though an advance of 7.8 moves the pen only to 18.2, rounded up
            // to 19.
            line.width = std::max({line.width, static_cast<int>(std::floor(placed.x)) + placed.x1,
                                   static_cast<int>(std::ceil(pen))});
            previous = glyph;
        }
        return line;
    }

    void draw(const Line& line, int left, int top, RgbaImage& image) const {
        std::vector<unsigned char> coverage;
        for (const Placed& placed : line.glyphs) {
            const float whole = std::floor(placed.x);
            const float shift = placed.x - whole;
            const int wide = placed.x1 - placed.x0;
            const int high = placed.y1 - placed.y0;
            // Glyphs without ink, such as a space, have an empty box; they have already moved the
            // pen in layOut.
            if (wide <= 0 || high <= 0) {
                continue;
            }
            coverage.assign(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high), 0);
            stbtt_MakeGlyphBitmapSubpixel(&info_, coverage.data(), wide, high, wide, scale_, scale_,
                                          shift, 0.0f, placed.glyph);
            const int originX = left + static_cast<int>(whole) + placed.x0;
            // Rows count downwards from the top, and y0 is negative above the baseline: top 33,
            // ascent 25 and y0 = -18 start the glyph at row 40.
            const int originY = top + ascent_ + placed.y0;
            for (int y = 0; y < high; ++y) {
                const int row = originY + y;
                // Glyphs may reach outside the font's stated ascent and descent, or left of the
                // line's start; those pixels are cut off.
                if (row < 0 || row >= image.height) {
                    continue;
                }
                for (int x = 0; x < wide; ++x) {
                    const int column = originX + x;
                    if (column < 0 || column >= image.width) {
                        continue;
                    }
                    // Overlapping glyphs keep the stronger coverage, as a blend would.
                    std::uint8_t& alpha = image.pixels[(static_cast<std::size_t>(row) *
                                                            static_cast<std::size_t>(image.width) +
                                                        static_cast<std::size_t>(column)) *
                                                           4 +
                                                       3];
                    alpha = std::max(
                        alpha,
                        coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(wide) +
                                 static_cast<std::size_t>(x)]);
                }
            }
        }
    }

    const std::string bytes_;  // stb reads the font from here while the face lives.
    stbtt_fontinfo info_{};
    float scale_ = 0.0f;
    int ascent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> openFontFace(const std::string& path, int pointSize, std::string& error) {
    std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        error = "cannot read the file";
        return nullptr;
    }
    // A file too short for a header goes on as -1, which tablesFit refuses, so it ends in the same
    // error as any other unsuitable file.
    const int offset =
        bytes->size() < 12
            ? -1
            : stbtt_GetFontOffsetForIndex(reinterpret_cast<const unsigned char*>(bytes->data()), 0);
    if (!tablesFit(*bytes, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    stbtt_fontinfo probe{};
    if (stbtt_InitFont(&probe, reinterpret_cast<const unsigned char*>(bytes->data()), offset) ==
        0) {
        error = "not a TrueType font";
        return nullptr;
    }
    // The probe is not reused, since it points into `bytes`, whose contents move into the face
    // here.
    auto face = std::make_unique<StbFontFace>(std::move(*bytes), offset, pointSize);
    if (!face->isUsable()) {
        error = "the font has no size";
        return nullptr;
    }
    return face;
}

}  // namespace engine
