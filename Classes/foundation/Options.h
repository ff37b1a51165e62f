#pragma once

#include <string>
#include <vector>

// The player's options beyond the two sound switches: the volumes and the assists. They live
// with the progress, each under its own key in the encoded integer form. A stored value the
// options page could not have written reads as the default, with a log line.
//
// The assists are off by default and each changes one thing of a battle: its speed, the damage
// the hull takes, the screen's shake, an outline around enemy shots.
struct Options {
    static constexpr int kVolumeSteps = 10;  // A volume is 0 … 10 tenths.
    static constexpr int kSpeeds[] = {60, 70, 80, 100};
    static constexpr int kFullSpeed = 100;

    int musicVolume = kVolumeSteps;
    int effectsVolume = kVolumeSteps;
    int gameSpeed = kFullSpeed;  // Per cent of the battle's normal pace: one of kSpeeds.
    bool sturdyHull = false;     // The hero takes half the damage.
    bool softShake = false;      // Screen shakes at a quarter of their strength.
    bool outlinedShots = false;  // Enemy shots carry a high-contrast ring.

    // ---- What the battle and the sound read
    [[nodiscard]] float musicLevel() const;    // 0 … 1.
    [[nodiscard]] float effectsLevel() const;  // 0 … 1.
    [[nodiscard]] float damageFactor() const;  // Applied to every hit on the hero.
    [[nodiscard]] float shakeFactor() const;   // Applied to every screen shake's strength.
    [[nodiscard]] bool anyAssist() const;
    // The next speed of kSpeeds after gameSpeed, wrapping round.
    [[nodiscard]] int nextSpeed() const;

    // ---- The store
    // Reads every option (logging the broken ones) and makes them the current ones.
    static const Options& load();
    // The options as last loaded or saved.
    [[nodiscard]] static const Options& current();
    // Stores the options and makes them the current ones.
    static void save(const Options& options);

    // ---- The assists as a recorded run carries them: "speed 70", "hull 1", "shake 0",
    // "outline 1"
    [[nodiscard]] static std::vector<std::string> assistLines(const Options& options);
    // Sets one assist from a line's name and value; false (changing nothing) when either is not
    // one the page can set.
    static bool applyAssist(Options& options, const std::string& name, int value);

    static constexpr const char* kMusicKey = "opt_music";
    static constexpr const char* kEffectsKey = "opt_effects";
    static constexpr const char* kSpeedKey = "opt_speed";
    static constexpr const char* kHullKey = "opt_hull";
    static constexpr const char* kShakeKey = "opt_shake";
    static constexpr const char* kOutlineKey = "opt_outline";
};
