#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace aerolance {

// What the host was asked to do, from its flags and environment.
struct HostSettings {
    std::string assetFolder;  // "": asset names are opened as they are (Android: in the APK).
    std::string dataFolder;
    std::string configFolder;  // Where the window's place is kept; "": it is not kept.
    std::string timeService;   // The daily reward's date source; "" when none was given.
    bool headless = false;
    bool sample = false;         // Run the engine's sample instead of the game.
    std::optional<long> frames;  // Frames to run; without it a window runs until closed.
    std::string touchScript;     // "" when no touches are replayed.
    std::string recordFile;      // "" when the touches and keys are not recorded.
    std::string frameTimesFile;  // "" when the window's frame times are not written.
    std::string captureFolder = ".";
    long captureEvery = 0;        // 0: not periodically.
    std::vector<long> captureAt;  // Frame numbers (the first frame is 1), ascending.
    std::optional<std::uint32_t> seed;
    // Of the window, or of the headless image, against the design size; without it a kept
    // window opens at its last size, anything else at the design size.
    std::optional<float> scale;
    // The image set drawn with, 1 to 3; without it the surface's pixels per point choose.
    std::optional<int> density;

    // Whether frame `frame` (1-based) is one to save.
    [[nodiscard]] bool capturesFrame(long frame) const;
    [[nodiscard]] bool capturesAny() const { return captureEvery > 0 || !captureAt.empty(); }
    // What the game asks its host for by the flag's name ("time-service", "seed"); "" when
    // the host has none.
    [[nodiscard]] std::string gameSetting(const std::string& name) const;
};

// Where the defaults come from; each is asked only when no flag or variable gives the value.
struct HostDefaults {
    std::function<const char*(const char*)> environment;  // getenv
    std::string assetFolder;                              // The build's asset folder.
    std::function<std::string()> dataFolder;              // The user's data folder.
    std::function<std::string()> configFolder;            // The user's config folder.
};

struct HostSettingsResult {
    std::optional<HostSettings> settings;  // Set unless the flags were wrong or help was asked.
    std::string message;                   // The error, or the text --help and --version ask for.
    bool help = false;                     // The message is all that was asked for.
};

// Flags win over the environment (AEROLANCE_ASSETS, AEROLANCE_DATA, AEROLANCE_CONFIG,
// AEROLANCE_TIME_SERVICE), which wins over the defaults. `arguments` excludes the program name.
[[nodiscard]] HostSettingsResult parseHostSettings(const std::vector<std::string>& arguments,
                                                   const HostDefaults& defaults);
[[nodiscard]] const char* hostUsage();
// "aerolance <version>", what --version prints.
[[nodiscard]] std::string hostVersion();

}  // namespace aerolance
