/*
 * Accepts a stored level only within the inclusive bounds. A missing key reads as 0, so it gives
 * the fallback whenever 0 is out of range.
 */
#include "Classes/foundation/StoredLevel.h"

#include "Classes/foundation/Common.h"
#include "engine/base/Log.h"

int readStoredLevel(const std::string& key, int lowest, int highest, int fallback) {
    const int level = Common::getIntegerForKey(key);
    if (level < lowest || level > highest) {
        engine::log(engine::LogLevel::Warning, "battle", "stored %s is %d, out of %d..%d: using %d",
                    key.c_str(), level, lowest, highest, fallback);
        return fallback;
    }
    return level;
}
