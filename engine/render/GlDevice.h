#pragma once

#include <memory>

#include "engine/render/GlSurface.h"
#include "engine/render/RenderDevice.h"

namespace engine {

struct GlFunctions;

// Drawing straight through OpenGL 2 (or OpenGL ES 2) on a context of its own. Every corner is
// 20 bytes (float position and texture coordinates, byte colour); a frame's corners stream into
// one vertex buffer, and one index buffer made at start-up serves every batch.
//
// A rasteriser without a GPU pays for each operation on each pixel, so: batches whose corners
// are all opaque white use a program that reads no colour at all, and textures hold
// premultiplied alpha, so that blending scales only what is under the sprite. Premultiplied,
// a filtered edge also never shows the colour of the clear texels beside it, which straight
// alpha mixes in.
class GlDevice final : public RenderDevice {
public:
    // Null (with a log line) when the context lacks what this needs.
    static std::unique_ptr<GlDevice> create(std::unique_ptr<GlSurface> surface);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    [[nodiscard]] bool software() const override { return false; }
    [[nodiscard]] const char* name() const override { return "opengl-direct"; }
    bool outputSize(int* pixelsWide, int* pixelsHigh) const override;
    NativeTexture createTexture(int width, int height) override;
    bool fillTexture(NativeTexture texture, const PixelRect& area, const std::uint8_t* rgba,
                     int pitchBytes) override;
    void destroyTexture(NativeTexture texture) override;
    void setNearest(NativeTexture texture, bool nearest) override;
    void beginFrame() override;
    void setClip(const PixelRect& clip) override;
    void drawQuads(NativeTexture texture, Blending blending, const DeviceVertex* corners,
                   int quads) override;
    void present() override;
    void waitForFrame() const override;
    bool readFrame(std::vector<std::uint8_t>& pixels, int* pixelsWide,
                   int* pixelsHigh) const override;

private:
    enum class Program { Tinted, Plain, Solid, Count };
    struct ProgramState {
        unsigned id = 0;
        int scale = -1;  // Uniform locations.
        int texture = -1;
    };

    GlDevice(std::unique_ptr<GlSurface> surface, std::unique_ptr<GlFunctions> gl);
    bool setUp();
    // Draws once with every program, blending and filtering, off the frame.
    void warmUp();
    // Other OpenGL users in the process (another window's renderer) may have taken the thread's
    // context.
    void makeCurrent() const;
    bool buildProgram(Program which, const char* vertexSource, const char* fragmentSource);
    void useProgram(Program which);
    void useBlending(Blending blending);
    void useTexture(NativeTexture texture);
    // Room for `bytes` more in the vertex buffer, orphaning it when full: the driver then hands
    // over fresh memory instead of waiting for the draws that read the old.
    std::size_t reserveVertices(std::size_t bytes);
    void pointAttributes(std::size_t offset, bool colours, bool texCoords);

    std::unique_ptr<GlSurface> surface_;
    std::unique_ptr<GlFunctions> gl_;
    bool es_;
    ProgramState programs_[static_cast<int>(Program::Count)];
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t vertexCursor_ = 0;
    int wide_ = 0, high_ = 0;
    // What is bound, so that unchanged state costs no call.
    int program_ = -1;
    int blending_ = -1;
    NativeTexture texture_ = 0;
    std::vector<std::uint8_t> rows_;
};

}  // namespace engine
