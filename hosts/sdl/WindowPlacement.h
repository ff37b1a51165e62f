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

    int x = 0;  // Of the top left corner of the window's frame, in screen points.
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

// How far the window manager's frame reaches beyond the window's inside, in points.
struct FrameBorders {
    int top = 0;
    int left = 0;
};

// The placement in `folder`'s file, or nothing: no file, or a broken one (which is logged and
// left to be written over at the end of the run).
[[nodiscard]] std::optional<WindowPlacement> readWindowPlacement(const std::string& folder);
// Makes the folder if needed; false (with a log line) when the file cannot be written. A
// placement outside what the file may hold is written as the nearest one it may.
bool writeWindowPlacement(const std::string& folder, const WindowPlacement& placement);
// No larger than the usable area of the screen the window is most on (the first when it is on
// none), keeping its shape, and no smaller than the smallest window.
[[nodiscard]] WindowPlacement fittedToScreen(WindowPlacement placement,
                                             const std::vector<ScreenRect>& usableAreas);
// The frame's place of a window whose inside is at `insideX`, `insideY`: a window is opened
// with its frame where it is asked to be, so keeping the inside's place would move it by the
// frame at every start.
[[nodiscard]] WindowPlacement withFrameAt(WindowPlacement placement, int insideX, int insideY,
                                          FrameBorders borders);
// Whether enough of the window lies on one of the screens to be grabbed and moved: a window
// whose screen has gone opens centred instead.
[[nodiscard]] bool isOnAScreen(const WindowPlacement& placement,
                               const std::vector<ScreenRect>& screens);

}  // namespace aerolance
