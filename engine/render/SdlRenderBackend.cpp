#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/private/QuadCopy.h"

namespace engine {

// A texture owned by one SdlRenderBackend. The backend may die first (at exit the caches
// outlive the renderer): it then frees the SDL texture and detaches this one.
class SdlTexture final : public Texture {
public:
    SdlTexture(SdlRenderBackend* owner, SDL_Texture* native, int wide, int high)
        : Texture(wide, high), owner_(owner), native_(native) {
        owner_->liveTextures_.insert(this);
    }

    [[nodiscard]] SDL_Texture* native() const { return native_; }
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
    SdlRenderBackend* owner_;
    SDL_Texture* native_;
};

namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColor(Color4B color) {
    return {color.r, color.g, color.b, color.a};
}

bool sameColor(const Quad& quad) {
    return quad.bottomLeft.color == quad.bottomRight.color &&
           quad.bottomLeft.color == quad.topLeft.color &&
           quad.bottomLeft.color == quad.topRight.color;
}

// The rectangle a solid quad covers when its edges run along the output's axes.
std::optional<QuadCopy> solidAsRect(const Vec2 (&positions)[4]) {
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
    const bool sideways = std::fabs(std::fmod(area.angleDegrees, 180.0)) > 45.0;
    const float halfWide = (sideways ? area.size.height : area.size.width) / 2;
    const float halfHigh = (sideways ? area.size.width : area.size.height) / 2;
    const float left = std::round(area.center.x - halfWide);
    const float right = std::round(area.center.x + halfWide);
    const float top = std::round(area.center.y - halfHigh);
    const float bottom = std::round(area.center.y + halfHigh);
    for (Vec2& corner : positions) {
        corner = {corner.x < area.center.x ? left : right, corner.y < area.center.y ? top : bottom};
    }
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target)
    : renderer_(renderer), window_(window), target_(target) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    syncOutputSize();
}

SdlRenderBackend::~SdlRenderBackend() {
    for (SdlTexture* texture : liveTextures_) {
        texture->detach();
    }
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        log(LogLevel::Warning, "Render", "no accelerated renderer (%s); drawing in software",
            SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, window, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int pixelsWide, int pixelsHigh) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, kTextureFormat);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (renderer == nullptr) {
        log(LogLevel::Error, "Render", "cannot create a %dx%d headless renderer: %s", pixelsWide,
            pixelsHigh, SDL_GetError());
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
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(width) * height * 4);
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitchBytes, kTextureFormat,
                          converted.data(), width * 4) != 0 ||
        SDL_UpdateTexture(native, nullptr, converted.data(), width * 4) != 0) {
        log(LogLevel::Error, "Render", "cannot fill a %dx%d texture: %s", width, height,
            SDL_GetError());
        SDL_DestroyTexture(native);
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Software scaling and turning stay exact and fast with nearest texels; GPUs filter.
    SDL_SetTextureScaleMode(native, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return new SdlTexture(this, native, width, height);
}

SDL_Texture* SdlRenderBackend::sdlTexture(const Texture* texture) {
    return texture != nullptr ? static_cast<const SdlTexture*>(texture)->native() : nullptr;
}

void SdlRenderBackend::setDesignSize(Size designSize) {
    designSize_ = designSize;
    viewport_ = fitDesignArea(designSize_, viewport_.outputWidth, viewport_.outputHeight);
}

void SdlRenderBackend::outputResized(int pixelsWide, int pixelsHigh) {
    viewport_ = fitDesignArea(designSize_, pixelsWide, pixelsHigh);
}

void SdlRenderBackend::syncOutputSize() {
    int wide = 0;
    int high = 0;
    if (SDL_GetRendererOutputSize(renderer_, &wide, &high) == 0 &&
        (wide != viewport_.outputWidth || high != viewport_.outputHeight)) {
        outputResized(wide, high);
    }
}

Vec2 SdlRenderBackend::toOutput(Vec2 designPoint) const {
    return {viewport_.offsetX + designPoint.x * viewport_.scale,
            viewport_.offsetY + (designSize_.height - designPoint.y) * viewport_.scale};
}

SdlRenderBackend::PixelRect SdlRenderBackend::designAreaPixels() const {
    return {static_cast<int>(viewport_.offsetX), static_cast<int>(viewport_.offsetY),
            static_cast<int>(std::lround(designSize_.width * viewport_.scale)),
            static_cast<int>(std::lround(designSize_.height * viewport_.scale))};
}

void SdlRenderBackend::drawFrame(const RenderQueue& queue) {
    if (window_ != nullptr) {
        syncOutputSize();
    }
    stats_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing draws on the borders.
    clips_.clear();
    clips_.push_back(designAreaPixels());
    applyClip();

    for (const RenderQueue::Command& command : queue.commands()) {
        switch (command.kind) {
            case RenderQueue::Command::Kind::Quad:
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
    flushBatch();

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
    SDL_Texture* texture = sdlTexture(command.texture);
    if (command.texture != nullptr && texture == nullptr) {
        return;  // Its renderer is gone.
    }
    const Quad& quad = command.quad;
    Vec2 positions[4] = {toOutput(quad.bottomLeft.position), toOutput(quad.bottomRight.position),
                         toOutput(quad.topLeft.position), toOutput(quad.topRight.position)};
    if (software_ && sameColor(quad)) {
        if (texture != nullptr) {
            const Vec2 texCoords[4] = {quad.bottomLeft.texCoord, quad.bottomRight.texCoord,
                                       quad.topLeft.texCoord, quad.topRight.texCoord};
            const std::optional<QuadCopy> copy = quadAsCopy(
                positions, texCoords, command.texture->pixelsWide(), command.texture->pixelsHigh());
            if (copy && copy->upright()) {
                snapToPixels(positions, *copy);
            } else if (copy && (rotatedCopies_ || copy->axisAligned())) {
                drawCopy(texture, command.blend, *copy, quad.bottomLeft.color);
                return;
            }
        } else if (const std::optional<QuadCopy> area = solidAsRect(positions)) {
            snapToPixels(positions, *area);
            if (command.blend == BlendMode::Additive) {
                fillRect(positions, quad.bottomLeft.color);
                return;
            }
        }
    }
    appendToBatch(texture, command.blend, positions, quad);
}

void SdlRenderBackend::drawCopy(SDL_Texture* texture, BlendMode blend, const QuadCopy& copy,
                                Color4B color) {
    flushBatch();
    SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    // Geometry takes its colour from the vertices, so this tint stays with copies.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect source{copy.srcX, copy.srcY, copy.srcW, copy.srcH};
    const SDL_FRect destination{copy.center.x - copy.size.width / 2,
                                copy.center.y - copy.size.height / 2, copy.size.width,
                                copy.size.height};
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, copy.angleDegrees, nullptr,
                      copy.flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++stats_.drawCalls;
}

void SdlRenderBackend::fillRect(const Vec2 (&positions)[4], Color4B color) {
    flushBatch();
    const Rect bounds = boundingRect(positions);
    const SDL_FRect rect{bounds.minX(), bounds.minY(), bounds.size.width, bounds.size.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++stats_.drawCalls;
}

void SdlRenderBackend::appendToBatch(SDL_Texture* texture, BlendMode blend,
                                     const Vec2 (&positions)[4], const Quad& quad) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        flushBatch();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    const Vertex* corners[4] = {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight};
    const std::size_t first = vertices_.size();
    vertices_.resize(first + 4);
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_[first + i] = {{positions[i].x, positions[i].y},
                                sdlColor(corners[i]->color),
                                {corners[i]->texCoord.x, corners[i]->texCoord.y}};
    }
}

void SdlRenderBackend::flushBatch() {
    if (vertices_.empty()) {
        return;
    }
    const int quads = static_cast<int>(vertices_.size() / 4);
    // Corners go bottom left, bottom right, top left, top right; both triangles hold the
    // top-left to bottom-right diagonal, the pair SDL's software renderer recognises.
    for (int quad = static_cast<int>(indices_.size() / 6); quad < quads; ++quad) {
        const int base = quad * 4;
        indices_.insert(indices_.end(), {base + 2, base + 1, base, base + 2, base + 3, base + 1});
    }
    if (batchTexture_ != nullptr) {
        SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(), quads * 6);
    ++stats_.drawCalls;
    vertices_.clear();
}

void SdlRenderBackend::pushClip(const Rect& designRect) {
    flushBatch();
    const Vec2 topLeft = toOutput({designRect.minX(), designRect.maxY()});
    const Vec2 bottomRight = toOutput({designRect.maxX(), designRect.minY()});
    const SDL_Rect wanted{static_cast<int>(std::lround(topLeft.x)),
                          static_cast<int>(std::lround(topLeft.y)),
                          static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                          static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    const PixelRect& outer = clips_.back();
    const SDL_Rect enclosing{outer.x, outer.y, outer.w, outer.h};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &enclosing, &inside)) {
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
    flushBatch();
    clips_.pop_back();
    applyClip();
}

void SdlRenderBackend::applyClip() {
    const PixelRect& clip = clips_.back();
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
    const std::vector<std::uint8_t>* pixels = &retained_;
    int wide = retainedWide_;
    int high = retainedHigh_;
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
