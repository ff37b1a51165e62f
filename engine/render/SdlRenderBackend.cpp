/*
 * Draws a frame's RenderQueue through an SDL renderer, either into a window or into an off-screen
 * surface. drawFrame walks the commands in order; drawQuad converts each quad to output pixels and
 * either appends it to a pending batch or, on a software renderer, may draw it at once as a copy
 * or a fill. Pending batches reach SDL in flushBatches, which has to run before anything that
 * draws directly or changes the clip, or the order on screen would change. Textures and backend
 * point at each other, so whichever dies first unhooks itself from the other.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/private/QuadCopy.h"
#include "engine/render/private/VisibleCells.h"

namespace engine {

// A texture owned by one SdlRenderBackend. The backend may die first (at exit the caches
// outlive the renderer): it then frees the SDL texture and detaches this one.
class SdlTexture final : public Texture {
public:
    // Registers itself with the owner so that the backend can find and detach it if it goes first.
    // `nearest` has to match the scale mode already set on `native`, because useScaleMode trusts
    // it.
    SdlTexture(SdlRenderBackend* owner, SDL_Texture* native, int wide, int high, bool opaque,
               bool nearest, VisibleCells visibleCells)
        : Texture(wide, high),
          owner_(owner),
          native_(native),
          opaque_(opaque),
          nearest_(nearest),
          visibleCells_(std::move(visibleCells)) {
        owner_->liveTextures_.insert(this);
    }

    // Null once the backend is gone; drawQuad tests for that before it draws.
    [[nodiscard]] SDL_Texture* native() const { return native_; }
    // Every texel fully opaque.
    [[nodiscard]] bool opaque() const { return opaque_; }
    // The filtering last given to SDL for this texture, kept here so that useScaleMode can skip a
    // flush when nothing changes.
    [[nodiscard]] bool nearest() const { return nearest_; }
    void setNearest(bool nearest) { nearest_ = nearest; }
    // Empty when the image is too small or too opaque to be drawn by parts.
    [[nodiscard]] const VisibleCells& visibleCells() const { return visibleCells_; }
    // Called while the backend's destructor walks liveTextures_, so it leaves that set alone.
    // Clearing owner_ makes the later destructor skip both the erase and a second destroy.
    void detach() {
        SDL_DestroyTexture(native_);
        native_ = nullptr;
        owner_ = nullptr;
    }

protected:
    ~SdlTexture() override {
        if (owner_ != nullptr) {
            owner_->liveTextures_.erase(this);
            SDL_DestroyTexture(native_);
        }
    }

private:
    // Not owned; null after detach.
    SdlRenderBackend* owner_;
    SDL_Texture* native_;
    bool opaque_;
    bool nearest_;
    VisibleCells visibleCells_;
};

namespace {

// Shared by the textures and the headless surface; createTexture converts the incoming bytes to
// it.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// How many pending batches a quad may pass to join one of its texture: the search stays short,
// and a frame's sheets are few.
constexpr std::size_t kBatchLookBack = 8;
// Images at least this many texels on both sides are drawn by their visible cells only.
constexpr int kSmallestCovered = 64;

SDL_BlendMode sdlBlend(SdlRenderBackend::Blending blending) {
    switch (blending) {
        case SdlRenderBackend::Blending::Replace:
            return SDL_BLENDMODE_NONE;
        case SdlRenderBackend::Blending::Additive:
            return SDL_BLENDMODE_ADD;
        case SdlRenderBackend::Blending::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Reads the fourth byte of each texel and stops at the first that is not 255. Rows are stepped by
// the pitch, which may be larger than width * 4.
bool everyAlphaOpaque(int width, int height, const std::uint8_t* rgba, int pitchBytes) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitchBytes;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

// Vertex alpha multiplies texel alpha, so a quad may replace what is under it only if this holds
// and its texture, if any, is opaque too.
bool opaqueColours(const Quad& quad) {
    return quad.bottomLeft.color.a == 255 && quad.bottomRight.color.a == 255 &&
           quad.topLeft.color.a == 255 && quad.topRight.color.a == 255;
}

SDL_Color sdlColor(Color4B color) {
    return {color.r, color.g, color.b, color.a};
}

// Copies and fills take a single tint for the whole rectangle, so a quad with a colour gradient
// has to stay geometry.
bool sameColor(const Quad& quad) {
    return quad.bottomLeft.color == quad.bottomRight.color &&
           quad.bottomLeft.color == quad.topLeft.color &&
           quad.bottomLeft.color == quad.topRight.color;
}

// The rectangle a solid quad covers when its edges run along the output's axes.
std::optional<QuadCopy> solidAsRect(const Vec2 (&positions)[4]) {
    // Treats the solid quad as if it showed all of a 1x1 texture, so quadAsCopy does the rectangle
    // test. The bottom corners have v = 1 because v runs down.
    static constexpr Vec2 kWhole[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    std::optional<QuadCopy> area = quadAsCopy(positions, kWhole, 1, 1);
    if (area && !area->axisAligned()) {
        return std::nullopt;
    }
    return area;
}

// Puts an axis-aligned rectangle's corners on whole pixels: SDL's software shortcut needs them
// to line up exactly and would otherwise truncate them.
void snapToPixels(Vec2 (&positions)[4], const QuadCopy& area) {
    // The size is the one before turning, so a quarter turn swaps the sides: a 20x10 copy at 90 or
    // 270 degrees covers 10 pixels across and 20 down.
    const bool sideways = std::fabs(std::fmod(area.angleDegrees, 180.0)) > 45.0;
    const float halfWide = (sideways ? area.size.height : area.size.width) / 2;
    const float halfHigh = (sideways ? area.size.width : area.size.height) / 2;
    // Each edge is rounded by itself, so two rectangles that share an edge also share it after
    // rounding. With centre 10.3 and width 20, the edges 0.3 and 20.3 become 0 and 20.
    const float left = std::round(area.center.x - halfWide);
    const float right = std::round(area.center.x + halfWide);
    const float top = std::round(area.center.y - halfHigh);
    const float bottom = std::round(area.center.y + halfHigh);
    // The side of the centre a corner lies on picks its new edges. Corners keep their place in the
    // array, so mirrored or turned texture coordinates still belong to the right ones.
    for (Vec2& corner : positions) {
        corner = {corner.x < area.center.x ? left : right, corner.y < area.center.y ? top : bottom};
    }
}

// A convex polygon of at most eight corners: a quad cut by a rectangle's four edges.
struct Polygon {
    Vec2 points[8];
    int count = 0;
};

// The part of `shape` on the side of an edge that `inside` accepts; `crossing` finds where a side
// of the polygon meets the edge.
template <class Inside, class Crossing>
Polygon cut(const Polygon& shape, Inside inside, Crossing crossing) {
    // Walks the sides in ring order, keeping the accepted corners and adding a point wherever a
    // side crosses the edge. A convex shape gains at most one corner per cut, so four cuts of a
    // quad fit the eight points. An empty shape stays empty.
    Polygon kept;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2& a = shape.points[i];
        const Vec2& b = shape.points[(i + 1) % shape.count];
        if (inside(a)) {
            kept.points[kept.count++] = a;
        }
        if (inside(a) != inside(b)) {
            kept.points[kept.count++] = crossing(a, b);
        }
    }
    return kept;
}

// The area of a quad (corners bottom left, bottom right, top left, top right) inside a
// rectangle of output pixels.
double areaInside(const Vec2 (&corners)[4], float left, float top, float right, float bottom) {
    // Swaps the last two corners, since the quad's order (bottom left, bottom right, top left, top
    // right) would zigzag instead of going round the outline.
    Polygon shape{{corners[0], corners[1], corners[3], corners[2]}, 4};
    // Makes the function that finds where a side meets a vertical line. It runs only for ends on
    // different sides of the line, so b.x - a.x is not zero. From (-10, 0) to (30, 20) with x = 0
    // it gives y = 0 + 20 * 10 / 40 = 5.
    const auto atX = [](float x) {
        return [x](const Vec2& a, const Vec2& b) {
            return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        };
    };
    const auto atY = [](float y) {
        return [y](const Vec2& a, const Vec2& b) {
            return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y);
        };
    };
    shape = cut(
        shape, [left](const Vec2& p) { return p.x >= left; }, atX(left));
    shape = cut(
        shape, [right](const Vec2& p) { return p.x <= right; }, atX(right));
    shape = cut(
        shape, [top](const Vec2& p) { return p.y >= top; }, atY(top));
    shape = cut(
        shape, [bottom](const Vec2& p) { return p.y <= bottom; }, atY(bottom));
    // The shoelace sum gives twice the signed area. Its sign depends on which way round the
    // corners go, which a mirrored quad reverses, hence the absolute value. A 10x10 quad at the
    // origin cut at left = 4 gives 60.
    double twice = 0.0;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2& a = shape.points[i];
        const Vec2& b = shape.points[(i + 1) % shape.count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace

// Takes ownership of the renderer and of `target`, which is null for a window; the window itself
// is not destroyed here. software_ is settled now because createTexture and drawQuad choose their
// paths by it.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target)
    : renderer_(renderer), window_(window), target_(target) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    syncOutputSize();
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before the renderer: SDL_DestroyRenderer frees the textures still attached to
    // it, which would leave the SdlTexture objects holding dead pointers.
    for (SdlTexture* texture : liveTextures_) {
        texture->detach();
    }
    SDL_DestroyRenderer(renderer_);
    // The software renderer draws into this surface without owning it, so the surface is freed
    // after the renderer.
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window) {
    // With batching on, SDL may hold draw calls back until a flush or present, which is why
    // useScaleMode has to flush before it changes a texture's filtering.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        log(LogLevel::Warning, "Render", "no accelerated renderer (%s); drawing in software",
            SDL_GetError());
        // The fallback asks for no vertical sync. The constructor then finds the software flag and
        // the backend takes its software paths.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, window, nullptr));
}

// Null on failure. Drawing goes to a surface of fixed size, so drawFrame does not look for size
// changes and captureFrame can read the picture after it was presented.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int pixelsWide, int pixelsHigh) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, kTextureFormat);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a %dx%d headless renderer: %s", pixelsWide,
            pixelsHigh, SDL_GetError());
        // Reached with a surface when only the renderer failed; no backend exists yet to free it.
        if (target != nullptr) {
            SDL_FreeSurface(target);
        }
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, target));
}

Texture* SdlRenderBackend::createTexture(int width, int height, const std::uint8_t* rgba,
                                         int pitchBytes) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        log(LogLevel::Error, "Render", "cannot make a %dx%d texture", width, height);
        return nullptr;
    }
    SDL_Texture* native =
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (native == nullptr) {
        log(LogLevel::Error, "Render", "cannot make a %dx%d texture: %s", width, height,
            SDL_GetError());
        return nullptr;
    }
    // A tightly packed copy of width * 4 bytes per row, whatever the source's pitch.
    // SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory order on any endianness.
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) * height * 4);
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitchBytes, kTextureFormat,
                          converted.data(), width * 4) != 0 ||
        SDL_UpdateTexture(native, nullptr, converted.data(), width * 4) != 0) {
        log(LogLevel::Error, "Render", "cannot fill a %dx%d texture: %s", width, height,
            SDL_GetError());
        // No SdlTexture owns the native texture yet, so it is destroyed here.
        SDL_DestroyTexture(native);
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Software scaling and turning stay exact and fast with nearest texels; GPUs filter.
    SDL_SetTextureScaleMode(native, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const bool opaque = everyAlphaOpaque(width, height, rgba, pitchBytes);
    // SDL's software renderer copies rectangles whole, at no cost for their clear texels.
    const bool worthCovering =
        !software_ && !opaque && width >= kSmallestCovered && height >= kSmallestCovered;
    // Passing software_ as `nearest` repeats the scale mode set above. The visible cells are
    // worked out only where drawVisibleCells could use them; otherwise they stay empty and
    // drawQuad skips that path.
    return new SdlTexture(
        this, native, width, height, opaque, software_,
        worthCovering ? VisibleCells(width, height, rgba, pitchBytes) : VisibleCells());
}

// The cast is unchecked, so the texture has to come from an SdlRenderBackend. Null for no texture
// or for a detached one.
SDL_Texture* SdlRenderBackend::sdlTexture(const Texture* texture) {
    return texture != nullptr ? static_cast<const SdlTexture*>(texture)->native() : nullptr;
}

// Refits with the output size already stored in the viewport, so the design size and the output
// size can be set in either order.
void SdlRenderBackend::setDesignSize(Size designSize) {
    designSize_ = designSize;
    viewport_ = fitDesignArea(designSize_, viewport_.outputWidth, viewport_.outputHeight);
}

void SdlRenderBackend::outputResized(int pixelsWide, int pixelsHigh) {
    viewport_ = fitDesignArea(designSize_, pixelsWide, pixelsHigh);
}

// Refits only when the size has changed. If SDL cannot tell the size, the old viewport stays in
// use.
void SdlRenderBackend::syncOutputSize() {
    int wide = 0;
    int high = 0;
    if (SDL_GetRendererOutputSize(renderer_, &wide, &high) == 0 &&
        (wide != viewport_.outputWidth || high != viewport_.outputHeight)) {
        outputResized(wide, high);
    }
}

// Flips y as it scales: with design height 600, scale 2 and offsetY 10, a point at y = 100 lands
// at 10 + 500 * 2 = 1010.
Vec2 SdlRenderBackend::toOutput(Vec2 designPoint) const {
    return {viewport_.offsetX + designPoint.x * viewport_.scale,
            viewport_.offsetY + (designSize_.height - designPoint.y) * viewport_.scale};
}

// fitDesignArea centres on whole pixels, so the casts drop nothing from the offsets; the scaled
// size can be fractional and is rounded.
SdlRenderBackend::PixelRect SdlRenderBackend::designAreaPixels() const {
    return {static_cast<int>(viewport_.offsetX), static_cast<int>(viewport_.offsetY),
            static_cast<int>(std::lround(designSize_.width * viewport_.scale)),
            static_cast<int>(std::lround(designSize_.height * viewport_.scale))};
}

void SdlRenderBackend::drawFrame(const RenderQueue& queue) {
    // A window can change size between frames, so its size is checked before any point is
    // converted.
    if (window_ != nullptr) {
        syncOutputSize();
    }
    stats_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing draws on the borders.
    clips_.clear();
    // The first entry is the design area and popClip refuses to remove it, so clips_.back() is
    // valid throughout the frame. Clearing the stack first also drops clips that an earlier frame
    // left pushed.
    clips_.push_back(designAreaPixels());
    applyClip();

    for (const RenderQueue::Command& command : queue.commands()) {
        switch (command.kind) {
            case RenderQueue::Command::Kind::Quad:
                // Counted before the clip test, so quads that an empty clip hides are in the total
                // as well.
                ++stats_.quads;
                if (!clippedAway_) {
                    drawQuad(command);
                }
                break;
            case RenderQueue::Command::Kind::PushClip:
                pushClip(command.clip);
                break;
            case RenderQueue::Command::Kind::PopClip:
                popClip();
                break;
        }
    }
    // Batches hold plain texture pointers, so they are drawn before the frame ends and none is
    // carried into the next one.
    flushBatches();

    // A window's back buffer has no defined content after presenting, so a frame to be kept is
    // read after the last batch and before the present. A failed read empties the buffer, which
    // captureFrame reports as a frame that was not kept.
    if (window_ != nullptr && retainFrames_ &&
        !readFrame(retained_, &retainedWide_, &retainedHigh_)) {
        retained_.clear();
    }
    SDL_RenderPresent(renderer_);
    hasFrame_ = true;
}

// On software renderers SDL draws a geometry quad whose corners line up exactly with the axes
// as a plain rectangle copy or fill. That shortcut is fast but reads only two corners' texture
// coordinates and fills with normal blending, so quads it would get wrong go elsewhere here.
void SdlRenderBackend::drawQuad(const RenderQueue::Command& command) {
    auto* texture = static_cast<SdlTexture*>(const_cast<Texture*>(command.texture));
    if (texture != nullptr && texture->native() == nullptr) {
        return;  // Its renderer is gone.
    }
    const Quad& quad = command.quad;
    Vec2 positions[4] = {toOutput(quad.bottomLeft.position), toOutput(quad.bottomRight.position),
                         toOutput(quad.topLeft.position), toOutput(quad.topRight.position)};
    // Nearest from the start on software renderers, and nothing below changes it there, so their
    // textures do not switch filtering.
    BatchState state{texture, Blending::Alpha, software_};
    if (command.blend == BlendMode::Additive) {
        // Replace gives the same pixels as Alpha when both colours and texels are opaque, and
        // spares the blend.
        state.blending = Blending::Additive;
    } else if (opaqueColours(quad) && (texture == nullptr || texture->opaque())) {
        state.blending = Blending::Replace;
    }
    std::optional<QuadCopy> copy;
    // Upright quads keep their corners' rows and columns; only those can be copies at 1:1.
    if (texture != nullptr &&
        (software_ || (positions[0].y == positions[1].y && positions[0].x == positions[2].x))) {
        const Vec2 texCoords[4] = {quad.bottomLeft.texCoord, quad.bottomRight.texCoord,
                                   quad.topLeft.texCoord, quad.topRight.texCoord};
        copy = quadAsCopy(positions, texCoords, texture->pixelsWide(), texture->pixelsHigh());
    }
    // A texel per pixel: filtering would only blur by the fraction of a pixel.
    const bool ownSize = copy && copy->upright() &&
                         std::fabs(copy->size.width - static_cast<float>(copy->srcW)) < 0.01f &&
                         std::fabs(copy->size.height - static_cast<float>(copy->srcH)) < 0.01f;
    // The parts share one colour, so a gradient rules this path out. Regions under 64 texels on a
    // side go whole, even from a large sheet.
    if (!software_ && ownSize && !texture->visibleCells().empty() && sameColor(quad) &&
        copy->srcW >= kSmallestCovered && copy->srcH >= kSmallestCovered) {
        drawVisibleCells(state, *texture, *copy, quad.bottomLeft.color);
        return;
    }
    // Comes after the visible-cell path, which counts its own parts; counting earlier would add
    // those quads twice. The corners are measured before any snapping.
    countPixels(positions);
    if (!software_) {
        state.nearest = ownSize;
    } else if (sameColor(quad)) {
        if (texture != nullptr) {
            // An upright copy is what SDL's rectangle shortcut draws correctly, so it only needs
            // whole pixels and can then be batched.
            if (copy && copy->upright()) {
                snapToPixels(positions, *copy);
            } else if (copy && (rotatedCopies_ || copy->axisAligned())) {
                drawCopy(texture, state.blending, *copy, quad.bottomLeft.color);
                return;
            }
        } else if (const std::optional<QuadCopy> area = solidAsRect(positions)) {
            snapToPixels(positions, *area);
            // The shortcut would fill with normal blending. Replace and Alpha fills come out right
            // and stay in the batch.
            if (state.blending == Blending::Additive) {
                fillRect(positions, quad.bottomLeft.color);
                return;
            }
        }
    }
    appendToBatch(state, positions, quad);
}

// Counts only the part inside the current clip, so the figure is the pixels really covered: a
// 100x100 quad half outside the clip adds 5000.
void SdlRenderBackend::countPixels(const Vec2 (&positions)[4]) {
    const PixelRect& clip = clips_.back();
    stats_.pixels +=
        areaInside(positions, static_cast<float>(clip.x), static_cast<float>(clip.y),
                   static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h));
}

// Most of a cloud, a boss or a panel is transparent, and a rasteriser without a GPU pays for
// every pixel it shades: on accelerated renderers an upright image at its own size goes as one
// quad per run of visible cells, runs of equal width on consecutive rows joined.
void SdlRenderBackend::drawVisibleCells(BatchState state, const SdlTexture& texture,
                                        const QuadCopy& copy, Color4B color) {
    // `state` is a copy, so this affects only the parts. At one texel per pixel, filtering would
    // blend in neighbours across the cut edges.
    state.nearest = true;
    const int left = copy.srcX, top = copy.srcY;
    texture.visibleCells().runs(left, top, copy.srcW, copy.srcH, runs_);

    // Output pixels of texel (x, y): the copy's top left is texel (left, top).
    const float originX = copy.center.x - copy.size.width / 2 - static_cast<float>(left);
    const float originY = copy.center.y - copy.size.height / 2 - static_cast<float>(top);
    const float texelU = 1.0f / static_cast<float>(texture.pixelsWide());
    const float texelV = 1.0f / static_cast<float>(texture.pixelsHigh());
    for (const TexelRun& run : runs_) {
        const auto x0 = static_cast<float>(run.x0), x1 = static_cast<float>(run.x1);
        const auto y0 = static_cast<float>(run.y0), y1 = static_cast<float>(run.y1);
        // x1 and y1 are the far edges of the run, so its width is x1 - x0. Corners follow the
        // usual order, with the larger y at the bottom.
        Vec2 positions[4] = {{originX + x0, originY + y1},
                             {originX + x1, originY + y1},
                             {originX + x0, originY + y0},
                             {originX + x1, originY + y0}};
        // Positions stay empty because appendToBatch takes them from the separate array and reads
        // only colours and texture coordinates from the quad.
        const Quad part{{{}, {x0 * texelU, y1 * texelV}, color},
                        {{}, {x1 * texelU, y1 * texelV}, color},
                        {{}, {x0 * texelU, y0 * texelV}, color},
                        {{}, {x1 * texelU, y0 * texelV}, color}};
        countPixels(positions);
        appendToBatch(state, positions, part);
    }
}

void SdlRenderBackend::drawCopy(SdlTexture* texture, Blending blending, const QuadCopy& copy,
                                Color4B color) {
    // Quads queued earlier lie underneath, so they have to be drawn before this immediate call.
    flushBatches();
    SDL_Texture* native = texture->native();
    SDL_SetTextureBlendMode(native, sdlBlend(blending));
    // Geometry takes its colour from the vertices, so this tint stays with copies.
    SDL_SetTextureColorMod(native, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(native, color.a);
    const SDL_Rect source{copy.srcX, copy.srcY, copy.srcW, copy.srcH};
    const SDL_FRect destination{copy.center.x - copy.size.width / 2,
                                copy.center.y - copy.size.height / 2, copy.size.width,
                                copy.size.height};
    // The null pivot makes SDL turn the copy about the centre of the destination, which is how
    // QuadCopy defines its angle.
    SDL_RenderCopyExF(renderer_, native, &source, &destination, copy.angleDegrees, nullptr,
                      copy.flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++stats_.drawCalls;
}

// The corners arrive snapped and axis-aligned, so their bounding box is the rectangle itself.
// Flushes first to keep the drawing order.
void SdlRenderBackend::fillRect(const Vec2 (&positions)[4], Color4B color) {
    flushBatches();
    const Rect bounds = boundingRect(positions);
    const SDL_FRect rect{bounds.minX(), bounds.minY(), bounds.size.width, bounds.size.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++stats_.drawCalls;
}

void SdlRenderBackend::appendToBatch(const BatchState& state, const Vec2 (&positions)[4],
                                     const Quad& quad) {
    const Rect bounds = boundingRect(positions);
    // Strict comparisons, so quads that only touch do not count as overlapping: one from 0 to 10
    // and one from 10 to 20 can pass each other.
    const auto overlaps = [&bounds](const Rect& other) {
        return bounds.minX() < other.maxX() && other.minX() < bounds.maxX() &&
               bounds.minY() < other.maxY() && other.minY() < bounds.maxY();
    };
    // Back through the pending batches while the quad could be drawn before them unseen.
    PendingBatch* batch = nullptr;
    for (std::size_t i = pendingCount_; i > 0 && pendingCount_ - i < kBatchLookBack; --i) {
        PendingBatch& earlier = pending_[i - 1];
        // Tested before the overlap, because a quad that joins a batch is drawn after those
        // already in it. For textures A, B, A the last quad joins the first batch if it misses B's
        // quads, giving two draw calls instead of three.
        if (earlier.state.texture == state.texture && earlier.state.blending == state.blending) {
            batch = &earlier;
            // Filtering is not part of the match: a single quad that needs it turns it on for the
            // whole batch.
            batch->state.nearest = batch->state.nearest && state.nearest;
            break;
        }
        // The quad has to appear above something in this batch, so it cannot move further back and
        // starts a batch of its own.
        if (std::any_of(earlier.quadBounds.begin(), earlier.quadBounds.end(), overlaps)) {
            break;
        }
    }
    if (batch == nullptr) {
        // Slots beyond pendingCount_ are left from earlier flushes and are reused, vectors and
        // all, to spare allocations. Hence the clears below.
        if (pendingCount_ == pending_.size()) {
            pending_.emplace_back();
        }
        batch = &pending_[pendingCount_++];
        batch->state = state;
        batch->vertices.clear();
        batch->quadBounds.clear();
    }
    const Vertex* corners[4] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    for (std::size_t i = 0; i < 4; ++i) {
        batch->vertices.push_back({{positions[i].x, positions[i].y},
                                   sdlColor(corners[i]->color),
                                   {corners[i]->texCoord.x, corners[i]->texCoord.y}});
    }
    batch->quadBounds.push_back(bounds);
}

void SdlRenderBackend::useScaleMode(SdlTexture& texture, bool nearest) {
    if (texture.nearest() == nearest) {
        return;
    }
    // SDL applies a texture's filtering when its queued drawing runs, not when it was queued.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture.native(), nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    texture.setNearest(nearest);
}

void SdlRenderBackend::flushBatches() {
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        drawBatch(pending_[i]);
    }
    // Only the count is reset; the batches stay in pending_ for reuse.
    pendingCount_ = 0;
}

void SdlRenderBackend::drawBatch(const PendingBatch& batch) {
    const int quads = static_cast<int>(batch.vertices.size() / 4);
    // Corners go bottom left, bottom right, top left, top right; both triangles hold the
    // top-left to bottom-right diagonal, the pair SDL's software renderer recognises.
    for (int quad = static_cast<int>(indices_.size() / 6); quad < quads; ++quad) {
        const int base = quad * 4;
        indices_.insert(indices_.end(), {base + 2, base + 1, base, base + 2, base + 3, base + 1});
    }
    SDL_Texture* native = nullptr;
    if (batch.state.texture != nullptr) {
        native = batch.state.texture->native();
        useScaleMode(*batch.state.texture, batch.state.nearest);
        // Set for each batch, since a texture keeps the blend mode of its last batch or copy.
        SDL_SetTextureBlendMode(native, sdlBlend(batch.state.blending));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.state.blending));
    }
    SDL_RenderGeometry(renderer_, native, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size()), indices_.data(), quads * 6);
    ++stats_.drawCalls;
}

// Pending batches do not record their clip, so they are drawn under the old one before it changes.
void SdlRenderBackend::pushClip(const Rect& designRect) {
    flushBatches();
    // Design y points up, so the rectangle's top edge is maxY, which becomes the smaller output y.
    const Vec2 topLeft = toOutput({designRect.minX(), designRect.maxY()});
    const Vec2 bottomRight = toOutput({designRect.maxX(), designRect.minY()});
    const SDL_Rect wanted{static_cast<int>(std::lround(topLeft.x)),
                          static_cast<int>(std::lround(topLeft.y)),
                          static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                          static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    const PixelRect& outer = clips_.back();
    // Copied out before the push_back below, which may move the stack's storage and leave `outer`
    // dangling.
    const SDL_Rect enclosing{outer.x, outer.y, outer.w, outer.h};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &enclosing, &inside)) {
        // A clip that misses the enclosing one is pushed as an empty entry, so the matching
        // popClip still removes the right one.
        inside = {0, 0, 0, 0};
    }
    clips_.push_back({inside.x, inside.y, inside.w, inside.h});
    applyClip();
}

void SdlRenderBackend::popClip() {
    if (clips_.size() <= 1) {
        log(LogLevel::Warning, "Render", "clip popped without a push");
        return;
    }
    flushBatches();
    clips_.pop_back();
    applyClip();
}

void SdlRenderBackend::applyClip() {
    const PixelRect& clip = clips_.back();
    // An empty clip is not handed to SDL; drawQuad is skipped instead until a pop or the next
    // frame brings back a clip with area.
    clippedAway_ = clip.w <= 0 || clip.h <= 0;
    if (!clippedAway_) {
        const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, &rect);
    }
}

bool SdlRenderBackend::readFrame(std::vector<std::uint8_t>& pixels, int* wide, int* high) const {
    if (SDL_GetRendererOutputSize(renderer_, wide, high) != 0 || *wide <= 0 || *high <= 0) {
        log(LogLevel::Error, "Render", "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // Widened before multiplying so that the byte count is not computed in int. Rows are packed
    // without padding, as captureFrame expects.
    pixels.resize(static_cast<std::size_t>(*wide) * *high * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             *wide * 4) != 0) {
        log(LogLevel::Error, "Render", "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderBackend::captureFrame(const std::string& pngPath) {
    if (!hasFrame_) {
        log(LogLevel::Error, "Render", "no frame drawn yet to save as %s", pngPath.c_str());
        return false;
    }
    std::vector<std::uint8_t> read;
    // Points at whichever buffer holds the frame, so a retained one is not copied.
    const std::vector<std::uint8_t>* pixels = &retained_;
    int wide = retainedWide_;
    int high = retainedHigh_;
    // The headless surface still holds the last frame and is read now; a window's frame has to
    // have been kept by drawFrame.
    if (window_ == nullptr) {
        if (!readFrame(read, &wide, &high)) {
            return false;
        }
        pixels = &read;
    } else if (!retainFrames_ || retained_.empty()) {
        log(LogLevel::Error, "Render", "the last frame was not kept; cannot save %s",
            pngPath.c_str());
        return false;
    }
    // The surface borrows the pixels instead of copying them, so the buffer has to outlive it. The
    // const_cast only satisfies SDL's signature; saving reads them.
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->data()), wide, high,
                                           32, wide * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = image != nullptr && IMG_SavePNG(image, pngPath.c_str()) == 0;
    if (!saved) {
        log(LogLevel::Error, "Render", "cannot save %s: %s", pngPath.c_str(), SDL_GetError());
    }
    if (image != nullptr) {
        SDL_FreeSurface(image);
    }
    return saved;
}

}  // namespace engine
