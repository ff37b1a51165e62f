#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

struct Vertex {
    Vec2 position;  // Design points, y up.
    Vec2 texCoord;  // 0..1 across the texture, v down from the image's top row.
    Color4B color;  // Straight (not premultiplied) alpha.
};

// Corners of one quad. A sprite's quad is a rectangle under any rotation and scale; backends
// may exploit that (see BatchRenderBackend).
struct Quad {
    Vertex bottomLeft;
    Vertex bottomRight;
    Vertex topLeft;
    Vertex topRight;
};

// One frame's drawing, in the order it is to appear: textured quads, solid quads (no texture)
// and clip rectangles. Nodes write to it; a RenderBackend turns it into draw calls.
class RenderQueue {
public:
    struct Command {
        enum class Kind { Quad, PushClip, PopClip };
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // Null for a solid quad.
        BlendMode blend = BlendMode::Alpha;
        Quad quad;
        Rect clip;  // Design points, for PushClip.
    };

    void clear() { commands_.clear(); }
    void addQuad(const Texture* texture, BlendMode blend, const Quad& quad) {
        commands_.push_back({Command::Kind::Quad, texture, blend, quad, {}});
    }
    void addSolidQuad(const Quad& quad, BlendMode blend = BlendMode::Alpha) {
        commands_.push_back({Command::Kind::Quad, nullptr, blend, quad, {}});
    }
    // Clips everything until the matching popClip to `designRect`, intersected with any
    // enclosing clip.
    void pushClip(const Rect& designRect) {
        commands_.push_back({Command::Kind::PushClip, nullptr, BlendMode::Alpha, {}, designRect});
    }
    void popClip() {
        commands_.push_back({Command::Kind::PopClip, nullptr, BlendMode::Alpha, {}, {}});
    }

    [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }
    [[nodiscard]] std::size_t size() const { return commands_.size(); }

private:
    std::vector<Command> commands_;
};

}  // namespace engine
