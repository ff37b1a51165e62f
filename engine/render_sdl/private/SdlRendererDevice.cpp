/*
 * Carries out device calls through one SDL_Renderer, on screen or over a surface in memory.
 * Texture handles are SDL_Texture pointers stored as integers, with 0 for none. A frame starts
 * with beginFrame, takes clips, quads, copies and fills in the order they should appear, and ends
 * with present. Blend modes, tints and draw colours are state that SDL keeps between calls, so
 * each drawing method sets what it depends on first.
 */
#include "engine/render_sdl/private/SdlRendererDevice.h"

#include <SDL.h>

#include <cstddef>

#include "engine/base/Log.h"

namespace engine {

namespace {

// fillTexture converts to this format before uploading, so the texture and the uploaded bytes must
// both use this constant.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// SDL reads the corners in place, field by field.
static_assert(sizeof(Color4B) == sizeof(SDL_Color));
// drawQuads passes the address of position.x and lets SDL read y from the float after it, which
// needs Vec2 to be two floats without padding.
static_assert(offsetof(DeviceVertex, position) == 0 && sizeof(Vec2) == 2 * sizeof(float));

// Alpha leaves the switch for the final return, so a value outside the enum would blend as well.
SDL_BlendMode sdlBlend(Blending blending) {
    switch (blending) {
        case Blending::Replace:
            return SDL_BLENDMODE_NONE;
        case Blending::Additive:
            return SDL_BLENDMODE_ADD;
        case Blending::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRendererDevice::SdlRendererDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    // Where SDL gives no information, software_ and name_ keep their initial values.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        name_ = info.name;
    }
}

// The renderer goes first because a headless one draws into the surface. SDL destroys a renderer's
// textures along with it, so no handle may be used after this.
SdlRendererDevice::~SdlRendererDevice() {
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

bool SdlRendererDevice::outputSize(int* pixelsWide, int* pixelsHigh) const {
    if (SDL_GetRendererOutputSize(renderer_, pixelsWide, pixelsHigh) != 0) {
        log(LogLevel::Error, "Render", "cannot read the output size: %s", SDL_GetError());
        return false;
    }
    return true;
}

NativeTexture SdlRendererDevice::createTexture(int width, int height) {
    SDL_Texture* native =
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (native == nullptr) {
        log(LogLevel::Error, "Render", "cannot make a %dx%d texture: %s", width, height,
            SDL_GetError());
        // drawQuads takes 0 as "no texture", so a caller that ignored this result would get solid
        // quads.
        return 0;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Software scaling and turning stay exact and fast with nearest texels; GPUs filter.
    SDL_SetTextureScaleMode(native, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return reinterpret_cast<NativeTexture>(native);
}

bool SdlRendererDevice::fillTexture(NativeTexture texture, const PixelRect& area,
                                    const std::uint8_t* rgba, int pitchBytes) {
    // `rgba` points at the first texel of the area, and its rows may be padded up to pitchBytes.
    // The converted rows are packed: an area of 100 by 20 takes 8000 bytes at a pitch of 400.
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(area.w) * area.h * 4);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    if (SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, rgba, pitchBytes, kTextureFormat,
                          converted.data(), area.w * 4) != 0 ||
        SDL_UpdateTexture(sdlTexture(texture), &rect, converted.data(), area.w * 4) != 0) {
        log(LogLevel::Error, "Render", "cannot fill a %dx%d texture: %s", area.w, area.h,
            SDL_GetError());
        return false;
    }
    return true;
}

void SdlRendererDevice::destroyTexture(NativeTexture texture) {
    SDL_DestroyTexture(sdlTexture(texture));
}

void SdlRendererDevice::setNearest(NativeTexture texture, bool nearest) {
    // SDL applies a texture's filtering when its queued drawing runs, not when it was queued.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(sdlTexture(texture),
                            nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlRendererDevice::beginFrame() {
    // Lifts the last frame's clip, which would otherwise cut whatever is drawn before the next
    // setClip.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRendererDevice::setClip(const PixelRect& clip) {
    const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRendererDevice::drawQuads(NativeTexture texture, Blending blending,
                                  const DeviceVertex* corners, int quads) {
    // Corners go bottom left, bottom right, top left, top right; both triangles hold the
    // top-left to bottom-right diagonal, the pair SDL's software renderer recognises.
    for (int quad = static_cast<int>(indices_.size() / 6); quad < quads; ++quad) {
        // The pattern depends only on the quad's number, so indices_ grows to the largest batch
        // seen and is reused. Quad 1 has base 4 and gets 6, 5, 4 and 6, 7, 5.
        const int base = quad * 4;
        indices_.insert(indices_.end(), {base + 2, base + 1, base, base + 2, base + 3, base + 1});
    }
    // A textured draw blends by the texture's own mode, a solid one by the renderer's draw mode.
    if (texture != 0) {
        SDL_SetTextureBlendMode(sdlTexture(texture), sdlBlend(blending));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blending));
    }
    constexpr int kStride = sizeof(DeviceVertex);
    // Position, colour and texture coordinates lie interleaved in one array, so all three share a
    // stride. The counts come from `quads`, since indices_ may hold more than this batch needs.
    SDL_RenderGeometryRaw(renderer_, sdlTexture(texture), &corners->position.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&corners->color), kStride,
                          &corners->texCoord.x, kStride, quads * 4, indices_.data(), quads * 6,
                          sizeof(int));
}

void SdlRendererDevice::drawCopy(NativeTexture texture, Blending blending, const QuadCopy& copy,
                                 int originX, int originY, Color4B color) {
    SDL_Texture* native = sdlTexture(texture);
    SDL_SetTextureBlendMode(native, sdlBlend(blending));
    // Geometry takes its colour from the vertices, so this tint stays with copies.
    SDL_SetTextureColorMod(native, color.r, color.g, color.b);
    // Set on each copy even at full opacity, because the texture still carries the previous copy's
    // value.
    SDL_SetTextureAlphaMod(native, color.a);
    // The copy's source is relative to the origin passed in: srcX 8 with originX 64 reads from
    // column 72.
    const SDL_Rect source{copy.srcX + originX, copy.srcY + originY, copy.srcW, copy.srcH};
    // SDL wants the top-left corner: a 40 by 20 copy centred on (100, 50) starts at (80, 40).
    const SDL_FRect destination{copy.center.x - copy.size.width / 2,
                                copy.center.y - copy.size.height / 2, copy.size.width,
                                copy.size.height};
    // The null pivot turns the image about the middle of the destination, so copy.center stays put
    // at every angle.
    SDL_RenderCopyExF(renderer_, native, &source, &destination, copy.angleDegrees, nullptr,
                      copy.flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Additive blending scales the colour by its alpha, adds it to the frame and stops at full
// brightness, so overlapping fills grow brighter.
void SdlRendererDevice::fillAdditive(const Rect& outputRect, Color4B color) {
    const SDL_FRect rect{outputRect.minX(), outputRect.minY(), outputRect.size.width,
                         outputRect.size.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRendererDevice::present() {
    SDL_RenderPresent(renderer_);
}

// Reading back even one pixel makes SDL run the queued drawing and wait for its result. The pixel
// itself is dropped, and so is a failure.
void SdlRendererDevice::waitForFrame() const {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

bool SdlRendererDevice::readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                                  int* pixelsHigh) const {
    // The sizes are tested only after the query succeeds; an output without area fails here
    // instead of giving an empty image.
    if (SDL_GetRendererOutputSize(renderer_, pixelsWide, pixelsHigh) != 0 || *pixelsWide <= 0 ||
        *pixelsHigh <= 0) {
        log(LogLevel::Error, "Render", "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    // Rows are packed without padding, the layout writePng expects: 640 by 480 takes 1,228,800
    // bytes. A vector passed in again keeps its capacity.
    pixels.resize(static_cast<std::size_t>(*pixelsWide) * *pixelsHigh * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             *pixelsWide * 4) != 0) {
        log(LogLevel::Error, "Render", "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
