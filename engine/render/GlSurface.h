#pragma once

namespace engine {

// What a GlDevice draws on: an OpenGL (ES) 2 context and the drawable it shows, made by the
// platform's windowing and owned by the device.
class GlSurface {
public:
    virtual ~GlSurface() = default;

    // OpenGL ES 2 (and WebGL 1) rather than desktop OpenGL 2: the shaders' dialect.
    [[nodiscard]] virtual bool es() const = 0;
    // The entry point of that name, or null. Platforms that link OpenGL directly never ask.
    [[nodiscard]] virtual void* procAddress(const char* name) const = 0;
    // Other OpenGL users in the process may have taken the thread's context.
    virtual void makeCurrent() const = 0;
    virtual void drawableSize(int* pixelsWide, int* pixelsHigh) const = 0;
    // Shows the frame drawn; where the page's compositor shows it by itself, nothing.
    virtual void present() = 0;
};

}  // namespace engine
