#pragma once

#include <optional>
#include <string>
#include <vector>

namespace aerolance {

// Where the desktop window was when the game last ended, kept between runs in a small file of
// "<name> <whole number>" lines in the user's config folder.
struct WindowPlacement {
    static constexpr const char* kFileName = "window.conf";
    static constexpr int kMinSide = 120;
    static constexpr int kMaxSide = 16384;

    int x = 0;  // Of the window's top left corner, in screen points.
    int y = 0;
    int width = 480;  // Of the window as a window (fullscreen or not), in points.
    int height = 800;
    bool fullscreen = false;
};

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The placement in `folder`'s file, or nothing: no file, or a broken one (which is logged and
// left to be written over at the end of the run).
[[nodiscard]] std::optional<WindowPlacement> readWindowPlacement(const std::string& folder);
// Makes the folder if needed; false (with a log line) when the file cannot be written.
bool writeWindowPlacement(const std::string& folder, const WindowPlacement& placement);
// Whether enough of the window lies on one of the screens to be grabbed and moved: a window
// whose screen has gone opens centred instead.
[[nodiscard]] bool isOnAScreen(const WindowPlacement& placement,
                               const std::vector<ScreenRect>& screens);

}  // namespace aerolance
