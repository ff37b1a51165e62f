#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An image resident in the render backend, `density` texels to a design point (1 unless it
// was drawn for a dense screen). Made only by a RenderBackend; kept alive by the texture cache
// and by the sprites that show it.
class Texture : public Ref {
public:
    [[nodiscard]] int pixelsWide() const { return pixelsWide_; }
    [[nodiscard]] int pixelsHigh() const { return pixelsHigh_; }
    [[nodiscard]] float density() const { return density_; }
    // Texels per point; whoever made the texture says it once, before anything shows it.
    void setDensity(float density) { density_ = density > 0.0f ? density : 1.0f; }
    // In points.
    [[nodiscard]] Size contentSize() const {
        return {static_cast<float>(pixelsWide_) / density_,
                static_cast<float>(pixelsHigh_) / density_};
    }

protected:
    Texture(int pixelsWide, int pixelsHigh) : pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh) {}

private:
    int pixelsWide_;
    int pixelsHigh_;
    float density_ = 1.0f;
};

}  // namespace engine
