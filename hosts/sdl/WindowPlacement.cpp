/*
 * Keeps the window's rectangle and fullscreen flag in a small text file and works out where a
 * window fits on the screens. Reading is strict: exactly the five expected names, each once and in
 * range, or no placement at all. Writing clamps to the same ranges, so a file written here passes
 * those checks. The geometry functions work on copies and plain rectangles; they neither touch a
 * window nor keep any state.
 */
#include "hosts/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "hosts/sdl/BoundedLines.h"

namespace aerolance {

namespace {

constexpr const char* kTag = "Host";
// How much of the window's title bar must be on a screen, in points.
constexpr int kGrabbable = 48;
// Bounds x and y in the file, both when reading and when writing. With its minus sign it is eight
// characters, the longest text wholeNumber takes, so a bound with more digits would let values be
// written that cannot be read back.
constexpr int kFarAway = 1000000;
constexpr LineCaps kFileCaps{256, 4096};

std::string pathIn(const std::string& folder) {
    return (std::filesystem::path(folder) / WindowPlacement::kFileName).string();
}

// Accepts an optional minus and digits. Eight characters at most keep std::stoi inside an int, so
// it cannot throw. A lone "-" needs its own test, because the search for a wrong character starts
// after the sign and finds none. `value` is left alone on failure.
bool wholeNumber(const std::string& text, int low, int high, int* value) {
    if (text.empty() || text.size() > 8 ||
        text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) != std::string::npos ||
        text == "-") {
        return false;
    }
    const int parsed = std::stoi(text);
    if (parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

long overlap(const WindowPlacement& placement, const ScreenRect& screen) {
    const long width = std::min(placement.x + placement.width, screen.x + screen.width) -
                       std::max(placement.x, screen.x);
    const long height = std::min(placement.y + placement.height, screen.y + screen.height) -
                        std::max(placement.y, screen.y);
    // Both sides must be positive: for a window off the screen diagonally both are negative, and
    // their product would look like a real area. Rectangles that merely touch give 0.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::string& folder) {
    const std::string path = pathIn(folder);
    std::error_code missing;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    if (!std::filesystem::exists(path, missing)) {
        return std::nullopt;  // The first run.
    }
    std::ifstream in;
    if (const std::string error = openTextFile(path, in); !error.empty()) {
        engine::log(engine::LogLevel::Warning, kTag,
                    "ignoring the window settings: %s; the window opens as new", error.c_str());
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    BoundedLines lines(in, path, kFileCaps);
    std::string line;
    bool wellFormed = true;
    while (wellFormed && lines.next(line)) {
        std::istringstream words(line);
        std::string name, value, extra;
        if (!(words >> name)) {
            continue;
        }
        // Exactly two words to a line. emplace reports false for a name seen before, so a repeated
        // name makes the file a broken one.
        wellFormed = words >> value && !(words >> extra) && values.emplace(name, value).second;
    }
    WindowPlacement placement;
    int fullscreen = 0;
    // The count and the five lookups together rule out unknown names: with five entries of which
    // one is unknown, an expected name is missing, its lookup gives an empty string, and
    // wholeNumber refuses that.
    wellFormed = wellFormed && values.size() == 5 &&
                 wholeNumber(values["x"], -kFarAway, kFarAway, &placement.x) &&
                 wholeNumber(values["y"], -kFarAway, kFarAway, &placement.y) &&
                 wholeNumber(values["width"], WindowPlacement::kMinSide, WindowPlacement::kMaxSide,
                             &placement.width) &&
                 wholeNumber(values["height"], WindowPlacement::kMinSide, WindowPlacement::kMaxSide,
                             &placement.height) &&
                 wholeNumber(values["fullscreen"], 0, 1, &fullscreen);
    // Asked before `wellFormed`, since a file the line reader gave up on usually fails the count
    // as well and this message says why.
    if (!lines.error().empty()) {
        engine::log(engine::LogLevel::Warning, kTag,
                    "ignoring the window settings: %s; the window opens as new",
                    lines.error().c_str());
        return std::nullopt;
    }
    if (!wellFormed) {
        engine::log(engine::LogLevel::Warning, kTag,
                    "ignoring the broken window settings in %s: the window opens as new",
                    path.c_str());
        return std::nullopt;
    }
    placement.fullscreen = fullscreen == 1;
    return placement;
}

bool writeWindowPlacement(const std::string& folder, const WindowPlacement& placement) {
    std::error_code error;
    // A failure is not examined here: without the folder the stream below cannot open, and the
    // test after the flush reports it.
    std::filesystem::create_directories(folder, error);
    const std::string path = pathIn(folder);
    // Written whole beside the old one and then put in its place: a crash leaves one or the
    // other.
    const std::string partial = path + ".new";
    {
        std::ofstream out(partial, std::ios::trunc);
        const auto side = [](int value) {
            return std::clamp(value, WindowPlacement::kMinSide, WindowPlacement::kMaxSide);
        };
        out << "x " << std::clamp(placement.x, -kFarAway, kFarAway) << "\ny "
            << std::clamp(placement.y, -kFarAway, kFarAway) << "\nwidth " << side(placement.width)
            << "\nheight " << side(placement.height) << "\nfullscreen "
            << (placement.fullscreen ? 1 : 0) << "\n";
        // Flushing brings out write errors while the old file is still untouched. The block then
        // closes the stream before the rename, as some systems refuse to rename an open file.
        if (!out.flush()) {
            engine::log(engine::LogLevel::Warning, kTag, "cannot keep the window's place in %s",
                        path.c_str());
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        engine::log(engine::LogLevel::Warning, kTag, "cannot keep the window's place in %s: %s",
                    path.c_str(), error.message().c_str());
        // `error` is used again here, so its message has to be logged first.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

WindowPlacement fittedToScreen(WindowPlacement placement,
                               const std::vector<ScreenRect>& usableAreas) {
    if (!usableAreas.empty()) {
        const ScreenRect* screen = &usableAreas.front();
        for (const ScreenRect& area : usableAreas) {
            // Strictly greater, so the earlier screen wins a tie and the first one stays when the
            // window overlaps none.
            if (overlap(placement, area) > overlap(placement, *screen)) {
                screen = &area;
            }
        }
        // One factor for both sides keeps the shape, and the 1.0 keeps a small window from
        // growing. A 480 by 800 window on a 1280 by 600 area gets 600 / 800 = 0.75 and becomes 360
        // by 600.
        const double scale = std::min({1.0, static_cast<double>(screen->width) / placement.width,
                                       static_cast<double>(screen->height) / placement.height});
        placement.width = static_cast<int>(std::lround(placement.width * scale));
        placement.height = static_cast<int>(std::lround(placement.height * scale));
    }
    // Applied last, so the minimum wins over the shape and the screen: a width scaled down to 100
    // becomes 120. With no screens given this is the only change.
    placement.width = std::max(placement.width, WindowPlacement::kMinSide);
    placement.height = std::max(placement.height, WindowPlacement::kMinSide);
    return placement;
}

WindowPlacement withFrameAt(WindowPlacement placement, int insideX, int insideY,
                            FrameBorders borders) {
    // An inside at 108, 130 with borders of 8 and 30 puts the frame at 100, 100. The size is not
    // changed.
    placement.x = insideX - borders.left;
    placement.y = insideY - borders.top;
    return placement;
}

bool isOnAScreen(const WindowPlacement& placement, const std::vector<ScreenRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& screen) {
        // The top strip of the window, where its title bar is.
        const int left = std::max(placement.x, screen.x);
        const int right = std::min(placement.x + placement.width, screen.x + screen.width);
        const int top = std::max(placement.y, screen.y);
        const int bottom = std::min(placement.y + kGrabbable, screen.y + screen.height);
        // One screen alone must show 48 points of the strip's width and 24 of its height; parts on
        // two screens are not added up. On a screen whose top is 0, a window at y -20 still shows
        // 28 and passes, while one at -30 shows 18 and does not.
        return right - left >= kGrabbable && bottom - top >= kGrabbable / 2;
    });
}

}  // namespace aerolance
