// The stored-value codec and the typed reads over it: the input is what the store holds for a
// key, as a hand-edited or damaged file may hold it.

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/Options.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What the C library reads as the leading decimal number, kept to int's range.
int leadingNumber(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

void check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silenceLog();
    // Never opened: the store runs in memory.
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const std::string held(reinterpret_cast<const char*>(data), size);
    store.setString("value", held);

    const std::string decoded = Common::getStringForKey("value");
    check(decoded.size() <= size / 4 * 3 + 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.data());
    check(velaParseData(velaSaveData(bytes, decoded.size())) == decoded);
    const auto* raw = reinterpret_cast<const unsigned char*>(held.data());
    check(velaParseData(velaSaveData(raw, held.size())) == held);

    const int number = Common::getIntegerForKey("value");
    check(number == leadingNumber(decoded));
    for (int index = -1; index < 4; ++index) {
        const bool on = index >= 0 && static_cast<std::size_t>(index) < decoded.size() &&
                        decoded[static_cast<std::size_t>(index)] == '1';
        check(Common::getSelected("value", index) == on);
    }
    const bool achieved = Common::setAchieve("value", 1);
    check(achieved == (decoded.size() > 1 && decoded[1] == '0'));
    check(Common::getSelected("value", 1) ==
          (achieved || (decoded.size() > 1 && decoded[1] == '1')));

    store.setString("count", held);
    const int count = Common::getCountForKey("count");
    check(count >= 0 && count == (number > 0 ? number : 0));
    check(Common::getCountForKey("count") == count);

    // Every option read from it is one the options page can set.
    for (const char* key : {Options::kMusicKey, Options::kEffectsKey, Options::kSpeedKey,
                            Options::kHullKey, Options::kShakeKey, Options::kOutlineKey}) {
        store.setString(key, held);
    }
    const Options& options = Options::load();
    check(options.musicVolume >= 0 && options.musicVolume <= Options::kVolumeSteps);
    check(options.effectsVolume >= 0 && options.effectsVolume <= Options::kVolumeSteps);
    check(options.nextSpeed() != options.gameSpeed);

    Common::setIntegerForKey("number", number, true);
    check(Common::getIntegerForKey("number") == number);
    Common::setIntegerForKey("number", number, false);
    check(Common::getIntegerForKey("number") == Common::clampedAdd(number, number));
    store.close();
    return 0;
}
