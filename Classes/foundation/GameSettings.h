#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The settings the game runs with, filled from the host's settings by the start entry (the
// data and asset folders are the host's own business: it opens the store and the search path).
struct GameSettings {
    static constexpr const char* kDefaultTimeService = "http://127.0.0.1:8731/";

    // The time service's base address; the daily reward asks it for "WebTime.svc/".
    std::string timeServiceBase = kDefaultTimeService;
    std::optional<std::uint32_t> seed;  // Fixed random seed (headless runs); none: the clock.
    // Played with keys and a gamepad as well as the finger (the host's "platform" is
    // "desktop"): the help page shows them and the options page binds the keys.
    bool keyboard = false;

    // The base address followed by "WebTime.svc/", with or without the base's trailing '/'.
    [[nodiscard]] std::string timeServiceUrl() const;

    // From the host bridge's "time-service", "seed" and "platform"; defaults where the host has
    // none.
    [[nodiscard]] static GameSettings fromHost();
    [[nodiscard]] static const GameSettings& current();
    static void setCurrent(GameSettings settings);
};
