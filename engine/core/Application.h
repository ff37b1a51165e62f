#pragma once

namespace engine {

// Bits per channel of the drawing surface the host creates.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game derives its application object from this; the host calls the hooks. One instance
// exists at a time: constructing one makes it the instance, destroying it clears the slot.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or null.
    [[nodiscard]] static Application* instance();

    // Asked before the surface exists.
    [[nodiscard]] virtual SurfaceAttributes initSurfaceAttributes() { return {}; }
    // The surface and the director are ready: set up and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
