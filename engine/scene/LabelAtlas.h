#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Text drawn from a character map: one row of equal cells, the first showing `startChar`, the
// next the character after it, and so on. Anchored at its lower left; its content size is
// (characters × item width, item height), whatever the characters are, so callers can align
// it by its width. One quad per character, all from one texture: one draw call. A character
// the map has no cell for leaves its cell empty; a missing map image draws nothing.
class LabelAtlas : public Node {
public:
    // `charMapFile` is loaded through the texture cache; item sizes are in points.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, char startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, char startChar);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& string() const { return text_; }
    [[nodiscard]] Texture* texture() const { return texture_.get(); }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    ~LabelAtlas() override = default;

private:
    std::string text_;
    RefPtr<Texture> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    unsigned char startChar_ = 0;
};

}  // namespace engine
