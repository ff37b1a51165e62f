#include "engine/render/BatchRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/QuadCopy.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/private/PagePacker.h"
#include "engine/render/private/VisibleCells.h"

namespace engine {

// Small images share pages, so that a frame's many little labels and icons batch together.
struct SharedPage {
    NativeTexture native = 0;
    bool nearest = false;
    PagePacker packer;
    int images = 0;
};

// A texture owned by one BatchRenderBackend, alone in its native texture or on a shared page. The
// backend may die first (at exit the caches outlive the renderer): it then frees the native
// textures and detaches this one.
class DeviceTexture final : public Texture {
public:
    DeviceTexture(BatchRenderBackend* owner, NativeTexture native, int wide, int high, bool opaque,
                  bool nearest, VisibleCells visibleCells)
        : Texture(wide, high),
          owner_(owner),
          native_(native),
          opaque_(opaque),
          nearest_(nearest),
          visibleCells_(std::move(visibleCells)) {
        owner_->liveTextures_.insert(this);
    }
    // `place` holds the image with a border of its edge texels, so that filtering at its edges
    // reads what it would read from a texture of its own.
    DeviceTexture(BatchRenderBackend* owner, SharedPage* page, PagePacker::Place place, int wide,
                  int high, bool opaque)
        : Texture(wide, high),
          owner_(owner),
          native_(page->native),
          page_(page),
          place_(place),
          opaque_(opaque),
          nearest_(false) {
        ++page_->images;
        owner_->liveTextures_.insert(this);
    }

    [[nodiscard]] NativeTexture native() const { return native_; }
    // Every texel fully opaque.
    [[nodiscard]] bool opaque() const { return opaque_; }
    // The filtering the native texture is set to.
    [[nodiscard]] bool nearest() const { return page_ != nullptr ? page_->nearest : nearest_; }
    void setNearest(bool nearest) { (page_ != nullptr ? page_->nearest : nearest_) = nearest; }
    // Empty when the image is too small or too opaque to be drawn by parts.
    [[nodiscard]] const VisibleCells& visibleCells() const { return visibleCells_; }
    // The image's top-left texel in its native texture.
    [[nodiscard]] int originX() const { return page_ != nullptr ? place_.x + 1 : 0; }
    [[nodiscard]] int originY() const { return page_ != nullptr ? place_.y + 1 : 0; }
    // Coordinates across the image to coordinates across its native texture.
    [[nodiscard]] Vec2 nativeCoord(Vec2 texCoord) const {
        if (page_ == nullptr) {
            return texCoord;
        }
        return {(static_cast<float>(originX()) + texCoord.x * static_cast<float>(pixelsWide())) /
                    static_cast<float>(kSharedPageSide),
                (static_cast<float>(originY()) + texCoord.y * static_cast<float>(pixelsHigh())) /
                    static_cast<float>(kSharedPageSide)};
    }
    void detach() {
        if (page_ == nullptr) {
            owner_->device_->destroyTexture(native_);
        }
        native_ = 0;
        page_ = nullptr;
        owner_ = nullptr;
    }

    static constexpr int kSharedPageSide = 256;

protected:
    ~DeviceTexture() override {
        if (owner_ == nullptr) {
            return;
        }
        owner_->liveTextures_.erase(this);
        if (page_ != nullptr) {
            page_->packer.free(place_);
            owner_->leavePage(page_);
        } else {
            owner_->device_->destroyTexture(native_);
        }
    }

private:
    BatchRenderBackend* owner_;
    NativeTexture native_;
    SharedPage* page_ = nullptr;
    PagePacker::Place place_;
    bool opaque_;
    bool nearest_;
    VisibleCells visibleCells_;
};

namespace {

// How many pending batches a quad may pass to join one of its texture: the search stays short,
// and a frame's sheets are few.
constexpr std::size_t kBatchLookBack = 8;
// Larger batches are not moved later in the frame: checking every pair of quads would cost more
// than the draw call it saves.
constexpr std::size_t kLargestSunkBatch = 64;
// Images at least this many texels on both sides are drawn by their visible cells only.
constexpr int kSmallestCovered = 64;
// Images no larger than this on either side go on shared pages.
constexpr int kLargestShared = 48;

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

bool opaqueColours(const Quad& quad) {
    return quad.bottomLeft.color.a == 255 && quad.bottomRight.color.a == 255 &&
           quad.topLeft.color.a == 255 && quad.topRight.color.a == 255;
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

// A convex polygon of at most eight corners: a quad cut by a rectangle's four edges.
struct Polygon {
    Vec2 points[8];
    int count = 0;
};

// The part of `shape` on the side of an edge that `inside` accepts; `crossing` finds where a side
// of the polygon meets the edge.
template <class Inside, class Crossing>
Polygon cut(const Polygon& shape, Inside inside, Crossing crossing) {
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
    Polygon shape{{corners[0], corners[1], corners[3], corners[2]}, 4};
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
    // Most quads lie wholly inside: no edge would cut them.
    const Rect bounds = boundingRect(corners);
    if (bounds.minX() < left || bounds.maxX() > right || bounds.minY() < top ||
        bounds.maxY() > bottom) {
        shape = cut(
            shape, [left](const Vec2& p) { return p.x >= left; }, atX(left));
        shape = cut(
            shape, [right](const Vec2& p) { return p.x <= right; }, atX(right));
        shape = cut(
            shape, [top](const Vec2& p) { return p.y >= top; }, atY(top));
        shape = cut(
            shape, [bottom](const Vec2& p) { return p.y <= bottom; }, atY(bottom));
    }
    double twice = 0.0;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2& a = shape.points[i];
        const Vec2& b = shape.points[(i + 1) % shape.count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace

BatchRenderBackend::BatchRenderBackend(std::unique_ptr<RenderDevice> device, SoftwareCopies* copies,
                                       bool onScreen)
    : device_(std::move(device)), copies_(copies), onScreen_(onScreen) {
    software_ = device_->software();
    sharedPages_ = !software_;
    syncOutputSize();
}

BatchRenderBackend::~BatchRenderBackend() {
    for (DeviceTexture* texture : liveTextures_) {
        texture->detach();
    }
    for (const std::unique_ptr<SharedPage>& page : pages_) {
        device_->destroyTexture(page->native);
    }
}

const char* BatchRenderBackend::rendererName() const {
    return device_->name();
}

void BatchRenderBackend::waitForFrame() const {
    device_->waitForFrame();
}

Texture* BatchRenderBackend::createTexture(int width, int height, const std::uint8_t* rgba,
                                           int pitchBytes) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        log(LogLevel::Error, "Render", "cannot make a %dx%d texture", width, height);
        return nullptr;
    }
    const bool opaque = everyAlphaOpaque(width, height, rgba, pitchBytes);
    if (sharedPages_ && width <= kLargestShared && height <= kLargestShared) {
        return createOnPage(width, height, rgba, pitchBytes, opaque);
    }
    const NativeTexture native = device_->createTexture(width, height);
    if (native == 0) {
        return nullptr;
    }
    if (!device_->fillTexture(native, {0, 0, width, height}, rgba, pitchBytes)) {
        device_->destroyTexture(native);
        return nullptr;
    }
    // SDL's software renderer copies rectangles whole, at no cost for their clear texels.
    const bool worthCovering =
        !software_ && !opaque && width >= kSmallestCovered && height >= kSmallestCovered;
    return new DeviceTexture(
        this, native, width, height, opaque, software_,
        worthCovering ? VisibleCells(width, height, rgba, pitchBytes) : VisibleCells());
}

Texture* BatchRenderBackend::createOnPage(int width, int height, const std::uint8_t* rgba,
                                          int pitchBytes, bool opaque) {
    // The image and a border of its edge texels around it.
    const int wide = width + 2;
    const int high = height + 2;
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(wide) * high * 4);
    for (int y = 0; y < high; ++y) {
        const std::uint8_t* row =
            rgba + static_cast<std::ptrdiff_t>(std::clamp(y - 1, 0, height - 1)) * pitchBytes;
        for (int x = 0; x < wide; ++x) {
            const std::uint8_t* texel = row + std::ptrdiff_t{std::clamp(x - 1, 0, width - 1)} * 4;
            std::copy(texel, texel + 4, framed.begin() + (std::ptrdiff_t{y} * wide + x) * 4);
        }
    }
    SharedPage* page = nullptr;
    std::optional<PagePacker::Place> place;
    for (const std::unique_ptr<SharedPage>& candidate : pages_) {
        if ((place = candidate->packer.place(wide, high))) {
            page = candidate.get();
            break;
        }
    }
    if (page == nullptr) {
        const NativeTexture native =
            device_->createTexture(DeviceTexture::kSharedPageSide, DeviceTexture::kSharedPageSide);
        if (native == 0) {
            return nullptr;
        }
        pages_.push_back(std::make_unique<SharedPage>(
            SharedPage{native, software_, PagePacker(DeviceTexture::kSharedPageSide), 0}));
        page = pages_.back().get();
        place = page->packer.place(wide, high);
    }
    if (!device_->fillTexture(page->native, {place->x, place->y, wide, high}, framed.data(),
                              wide * 4)) {
        page->packer.free(*place);
        if (page->images == 0) {
            dropPage(page);
        }
        return nullptr;
    }
    return new DeviceTexture(this, page, *place, width, height, opaque);
}

void BatchRenderBackend::leavePage(SharedPage* page) {
    if (--page->images == 0) {
        dropPage(page);
    }
}

void BatchRenderBackend::dropPage(SharedPage* page) {
    device_->destroyTexture(page->native);
    pages_.erase(
        std::find_if(pages_.begin(), pages_.end(),
                     [page](const std::unique_ptr<SharedPage>& p) { return p.get() == page; }));
}

NativeTexture BatchRenderBackend::nativeTexture(const Texture* texture) {
    return texture != nullptr ? static_cast<const DeviceTexture*>(texture)->native() : 0;
}

void BatchRenderBackend::setDesignSize(Size designSize) {
    designSize_ = designSize;
    viewport_ = fitDesignArea(designSize_, viewport_.outputWidth, viewport_.outputHeight);
}

void BatchRenderBackend::outputResized(int pixelsWide, int pixelsHigh) {
    viewport_ = fitDesignArea(designSize_, pixelsWide, pixelsHigh);
}

void BatchRenderBackend::syncOutputSize() {
    int wide = 0;
    int high = 0;
    if (device_->outputSize(&wide, &high) &&
        (wide != viewport_.outputWidth || high != viewport_.outputHeight)) {
        outputResized(wide, high);
    }
}

Vec2 BatchRenderBackend::toOutput(Vec2 designPoint) const {
    return {viewport_.offsetX + designPoint.x * viewport_.scale,
            viewport_.offsetY + (designSize_.height - designPoint.y) * viewport_.scale};
}

PixelRect BatchRenderBackend::designAreaPixels() const {
    return {static_cast<int>(viewport_.offsetX), static_cast<int>(viewport_.offsetY),
            static_cast<int>(std::lround(designSize_.width * viewport_.scale)),
            static_cast<int>(std::lround(designSize_.height * viewport_.scale))};
}

void BatchRenderBackend::drawFrame(const RenderQueue& queue) {
    if (onScreen_) {
        syncOutputSize();
    }
    stats_ = {};
    device_->beginFrame();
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
    flushBatches();

    if (onScreen_ && retainFrames_ &&
        !device_->readFrame(retained_, &retainedWide_, &retainedHigh_)) {
        retained_.clear();
    }
    if (beforePresent_) {
        beforePresent_();
    }
    device_->present();
    hasFrame_ = true;
}

// On software renderers SDL draws a geometry quad whose corners line up exactly with the axes
// as a plain rectangle copy or fill. That shortcut is fast but reads only two corners' texture
// coordinates and fills with normal blending, so quads it would get wrong go elsewhere here.
void BatchRenderBackend::drawQuad(const RenderQueue::Command& command) {
    auto* texture = static_cast<DeviceTexture*>(const_cast<Texture*>(command.texture));
    if (texture != nullptr && texture->native() == 0) {
        return;  // Its renderer is gone.
    }
    const Quad& quad = command.quad;
    Vec2 positions[4] = {toOutput(quad.bottomLeft.position), toOutput(quad.bottomRight.position),
                         toOutput(quad.topLeft.position), toOutput(quad.topRight.position)};
    BatchState state{texture, Blending::Alpha, software_};
    if (command.blend == BlendMode::Additive) {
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
    if (!software_ && ownSize && !texture->visibleCells().empty() && sameColor(quad) &&
        copy->srcW >= kSmallestCovered && copy->srcH >= kSmallestCovered) {
        drawVisibleCells(state, *texture, *copy, quad.bottomLeft.color);
        return;
    }
    countPixels(positions);
    if (!software_) {
        state.nearest = ownSize;
    } else if (sameColor(quad)) {
        if (texture != nullptr) {
            if (copy && copy->upright()) {
                snapToPixels(positions, *copy);
            } else if (copy && (rotatedCopies_ || copy->axisAligned())) {
                drawCopy(texture, state.blending, *copy, quad.bottomLeft.color);
                return;
            }
        } else if (const std::optional<QuadCopy> area = solidAsRect(positions)) {
            snapToPixels(positions, *area);
            if (state.blending == Blending::Additive) {
                fillRect(positions, quad.bottomLeft.color);
                return;
            }
        }
    }
    appendToBatch(state, positions, quad);
}

void BatchRenderBackend::countPixels(const Vec2 (&positions)[4]) {
    const PixelRect& clip = clips_.back();
    stats_.pixels +=
        areaInside(positions, static_cast<float>(clip.x), static_cast<float>(clip.y),
                   static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h));
}

// Most of a cloud, a boss or a panel is transparent, and a rasteriser without a GPU pays for
// every pixel it shades: on accelerated renderers an upright image at its own size goes as one
// quad per run of visible cells, runs of equal width on consecutive rows joined.
void BatchRenderBackend::drawVisibleCells(BatchState state, const DeviceTexture& texture,
                                          const QuadCopy& copy, Color4B color) {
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
        Vec2 positions[4] = {{originX + x0, originY + y1},
                             {originX + x1, originY + y1},
                             {originX + x0, originY + y0},
                             {originX + x1, originY + y0}};
        const Quad part{{{}, {x0 * texelU, y1 * texelV}, color},
                        {{}, {x1 * texelU, y1 * texelV}, color},
                        {{}, {x0 * texelU, y0 * texelV}, color},
                        {{}, {x1 * texelU, y0 * texelV}, color}};
        countPixels(positions);
        appendToBatch(state, positions, part);
    }
}

void BatchRenderBackend::drawCopy(DeviceTexture* texture, Blending blending, const QuadCopy& copy,
                                  Color4B color) {
    flushBatches();
    copies_->drawCopy(texture->native(), blending, copy, texture->originX(), texture->originY(),
                      color);
    ++stats_.drawCalls;
}

void BatchRenderBackend::fillRect(const Vec2 (&positions)[4], Color4B color) {
    flushBatches();
    copies_->fillAdditive(boundingRect(positions), color);
    ++stats_.drawCalls;
}

namespace {

bool sameNative(const DeviceTexture* a, const DeviceTexture* b) {
    return a == b || (a != nullptr && b != nullptr && a->native() == b->native());
}

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool overlapsAny(const std::vector<Rect>& quads, const Rect& bounds) {
    return std::any_of(quads.begin(), quads.end(),
                       [&bounds](const Rect& other) { return overlap(bounds, other); });
}

// The part of `a` inside `b`; all zero when there is none.
PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        return {};
    }
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const PixelRect inside{left, top, std::min(a.x + a.w, b.x + b.w) - left,
                           std::min(a.y + a.h, b.y + b.h) - top};
    return inside.w > 0 && inside.h > 0 ? inside : PixelRect{};
}

}  // namespace

bool BatchRenderBackend::mayDrawAfter(std::size_t first, std::size_t end) const {
    const PendingBatch& moved = pending_[first];
    if (moved.quadBounds.size() > kLargestSunkBatch) {
        return false;
    }
    for (std::size_t i = first + 1; i < end; ++i) {
        for (const Rect& bounds : pending_[i].quadBounds) {
            if (overlapsAny(moved.quadBounds, bounds)) {
                return false;
            }
        }
    }
    return true;
}

void BatchRenderBackend::appendToBatch(const BatchState& state, const Vec2 (&positions)[4],
                                       const Quad& quad) {
    const Rect bounds = boundingRect(positions);
    // Back through the pending batches for the latest one of this texture and blending. The quad
    // joins it when it could be drawn before the batches since unseen; failing that, the batch
    // joins the quad when it could be drawn after them unseen.
    PendingBatch* batch = nullptr;
    bool coveredSince = false;
    for (std::size_t i = pendingCount_; i > 0 && pendingCount_ - i < kBatchLookBack; --i) {
        PendingBatch& earlier = pending_[i - 1];
        if (sameNative(earlier.state.texture, state.texture) &&
            earlier.state.blending == state.blending) {
            if (!coveredSince) {
                batch = &earlier;
            } else if (mayDrawAfter(i - 1, pendingCount_)) {
                std::rotate(pending_.begin() + static_cast<std::ptrdiff_t>(i - 1),
                            pending_.begin() + static_cast<std::ptrdiff_t>(i),
                            pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_));
                batch = &pending_[pendingCount_ - 1];
            }
            break;
        }
        coveredSince = coveredSince || overlapsAny(earlier.quadBounds, bounds);
    }
    if (batch != nullptr) {
        batch->state.nearest = batch->state.nearest && state.nearest;
    } else {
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
        const Vec2 texCoord = state.texture != nullptr
                                  ? state.texture->nativeCoord(corners[i]->texCoord)
                                  : corners[i]->texCoord;
        batch->vertices.push_back({positions[i], corners[i]->color, texCoord});
    }
    batch->quadBounds.push_back(bounds);
}

void BatchRenderBackend::useFiltering(DeviceTexture& texture, bool nearest) {
    if (texture.nearest() != nearest) {
        device_->setNearest(texture.native(), nearest);
        texture.setNearest(nearest);
    }
}

void BatchRenderBackend::flushBatches() {
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        drawBatch(pending_[i]);
    }
    pendingCount_ = 0;
}

void BatchRenderBackend::drawBatch(const PendingBatch& batch) {
    NativeTexture native = 0;
    if (batch.state.texture != nullptr) {
        native = batch.state.texture->native();
        useFiltering(*batch.state.texture, batch.state.nearest);
    }
    device_->drawQuads(native, batch.state.blending, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size() / 4));
    ++stats_.drawCalls;
}

void BatchRenderBackend::pushClip(const Rect& designRect) {
    flushBatches();
    const Vec2 topLeft = toOutput({designRect.minX(), designRect.maxY()});
    const Vec2 bottomRight = toOutput({designRect.maxX(), designRect.minY()});
    const PixelRect wanted{static_cast<int>(std::lround(topLeft.x)),
                           static_cast<int>(std::lround(topLeft.y)),
                           static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                           static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    clips_.push_back(intersection(wanted, clips_.back()));
    applyClip();
}

void BatchRenderBackend::popClip() {
    if (clips_.size() <= 1) {
        log(LogLevel::Warning, "Render", "clip popped without a push");
        return;
    }
    flushBatches();
    clips_.pop_back();
    applyClip();
}

void BatchRenderBackend::applyClip() {
    const PixelRect& clip = clips_.back();
    clippedAway_ = clip.w <= 0 || clip.h <= 0;
    if (!clippedAway_) {
        device_->setClip(clip);
    }
}

bool BatchRenderBackend::captureFrame(const std::string& pngPath) {
    if (!hasFrame_) {
        log(LogLevel::Error, "Render", "no frame drawn yet to save as %s", pngPath.c_str());
        return false;
    }
    std::vector<std::uint8_t> read;
    const std::vector<std::uint8_t>* pixels = &retained_;
    int wide = retainedWide_;
    int high = retainedHigh_;
    if (!onScreen_) {
        if (!device_->readFrame(read, &wide, &high)) {
            return false;
        }
        pixels = &read;
    } else if (!retainFrames_ || retained_.empty()) {
        log(LogLevel::Error, "Render", "the last frame was not kept; cannot save %s",
            pngPath.c_str());
        return false;
    }
    return savePng(*pixels, wide, high, pngPath);
}

}  // namespace engine
