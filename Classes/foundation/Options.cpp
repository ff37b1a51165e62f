/*
 * Holds the current player options, moves them to and from the store, and turns them into the
 * factors that battle and sound use. load checks each stored value with its own test, so a bad one
 * resets only its own option. save writes and flushes all of them before replacing the current
 * set. Before the first load or save, current gives the defaults.
 */
#include "Classes/foundation/Options.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "Classes/foundation/Common.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "options";
constexpr float kSturdyDamage = 0.5f;
constexpr float kSoftShake = 0.25f;

Options& stored() {
    static Options options;
    return options;
}

// The decoded text as a whole number, when it is nothing else (a sign, blanks or a tail are
// not what the page writes).
std::optional<int> wholeNumber(const std::string& text) {
    // Three digits are enough for the largest option value, 100. Together with the digit test this
    // also means std::stoi cannot throw.
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

template <class Valid>
int readOption(const char* key, int fallback, Valid valid) {
    // A key never stored is normal, so it gives the fallback without the warning a broken value
    // gets.
    if (!Common::hasKey(key)) {
        return fallback;
    }
    const std::string text = Common::getStringForKey(key);
    const std::optional<int> value = wholeNumber(text);
    // The test for an empty result comes first, so valid is only called with a real number.
    if (!value || !valid(*value)) {
        engine::log(engine::LogLevel::Warning, kTag, "stored %s is \"%s\", not an option: using %d",
                    key, text.c_str(), fallback);
        return fallback;
    }
    return *value;
}

bool isVolume(int value) {
    return value >= 0 && value <= Options::kVolumeSteps;
}

bool isSwitch(int value) {
    return value == 0 || value == 1;
}

bool isSpeed(int value) {
    return std::find(std::begin(Options::kSpeeds), std::end(Options::kSpeeds), value) !=
           std::end(Options::kSpeeds);
}

}  // namespace

float Options::musicLevel() const {
    // The cast prevents integer division, which would turn every volume below 10 into 0; 7 gives
    // 0.7.
    return static_cast<float>(musicVolume) / kVolumeSteps;
}

float Options::effectsLevel() const {
    return static_cast<float>(effectsVolume) / kVolumeSteps;
}

float Options::damageFactor() const {
    return sturdyHull ? kSturdyDamage : 1.0f;
}

float Options::shakeFactor() const {
    return softShake ? kSoftShake : 1.0f;
}

bool Options::anyAssist() const {
    return gameSpeed != kFullSpeed || sturdyHull || softShake || outlinedShots;
}

int Options::nextSpeed() const {
    const int* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), gameSpeed);
    // From 70 the next speed is 80. 100 is the last entry and wraps to 60, and so does a speed
    // missing from the list.
    if (at == std::end(kSpeeds) || std::next(at) == std::end(kSpeeds)) {
        return kSpeeds[0];
    }
    return *std::next(at);
}

const Options& Options::load() {
    // Fallbacks come from a fresh object, since stored() may hold values from an earlier load or
    // save.
    const Options defaults;
    Options& options = stored();
    options.musicVolume = readOption(kMusicKey, defaults.musicVolume, isVolume);
    options.effectsVolume = readOption(kEffectsKey, defaults.effectsVolume, isVolume);
    options.gameSpeed = readOption(kSpeedKey, defaults.gameSpeed, isSpeed);
    options.sturdyHull = readOption(kHullKey, 0, isSwitch) == 1;
    options.softShake = readOption(kShakeKey, 0, isSwitch) == 1;
    options.outlinedShots = readOption(kOutlineKey, 0, isSwitch) == 1;
    return options;
}

const Options& Options::current() {
    return stored();
}

void Options::save(const Options& options) {
    // The true makes each call overwrite; false would add to the stored number.
    Common::setIntegerForKey(kMusicKey, options.musicVolume, true);
    Common::setIntegerForKey(kEffectsKey, options.effectsVolume, true);
    Common::setIntegerForKey(kSpeedKey, options.gameSpeed, true);
    Common::setIntegerForKey(kHullKey, options.sturdyHull ? 1 : 0, true);
    Common::setIntegerForKey(kShakeKey, options.softShake ? 1 : 0, true);
    Common::setIntegerForKey(kOutlineKey, options.outlinedShots ? 1 : 0, true);
    Common::finish();
    stored() = options;
}

// Writes the names applyAssist accepts, so the two must change together. The volumes are left out
// as they are no assists.
std::vector<std::string> Options::assistLines(const Options& options) {
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return {"speed " + std::to_string(options.gameSpeed), "hull " + flag(options.sturdyHull),
            "shake " + flag(options.softShake), "outline " + flag(options.outlinedShots)};
}

// Name and value are tested together, so a known name with a bad value, such as "speed" with 90,
// also ends in the false branch. Only the object passed in changes; nothing is stored or made
// current.
bool Options::applyAssist(Options& options, const std::string& name, int value) {
    if (name == "speed" && isSpeed(value)) {
        options.gameSpeed = value;
    } else if (name == "hull" && isSwitch(value)) {
        options.sturdyHull = value == 1;
    } else if (name == "shake" && isSwitch(value)) {
        options.softShake = value == 1;
    } else if (name == "outline" && isSwitch(value)) {
        options.outlinedShots = value == 1;
    } else {
        return false;
    }
    return true;
}
