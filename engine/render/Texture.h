#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// An image resident in the render backend. One texel is one design point.
// Made only by a RenderBackend; kept alive by the texture cache and by the sprites that show it.
class Texture : public Ref {
public:
    [[nodiscard]] int pixelsWide() const { return pixelsWide_; }
    [[nodiscard]] int pixelsHigh() const { return pixelsHigh_; }
    [[nodiscard]] Size contentSize() const {
        return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
    }

protected:
    Texture(int pixelsWide, int pixelsHigh) : pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh) {}

private:
    int pixelsWide_;
    int pixelsHigh_;
};

}  // namespace engine
