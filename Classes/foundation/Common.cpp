/*
 * Keeps strings and integers as encoded text in the key-value store, and passes music and effects
 * to the audio engine behind two switches. An integer becomes decimal text, then goes through
 * velaSaveData into the store, and returns through velaParseData. Flag rows are strings too, so
 * changing one flag reads, edits and rewrites the whole row. The setters do not flush; finish
 * does.
 */
#include "Classes/foundation/Common.h"

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Classes/foundation/Options.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/HostBridge.h"
#include "engine/storage/KeyValueStore.h"

bool iscMusic = false;
bool iscSound = false;

namespace {

// The encoding's alphabet, the game's own order of the 64 characters. Encoder and decoder share
// it; changing it makes every stored value unreadable.
constexpr char kAlphabet[] = "pmcCDfv5rdI6jNnEWXAz4RJY9OslQx2o3gu1/VK8iZBthPb0LS7eMywqakTG+HFU";
// 65 is the 64 characters plus the literal's terminating zero.
static_assert(sizeof(kAlphabet) == 65, "the alphabet has 64 characters");

// Inverts kAlphabet at compile time. Every byte outside it keeps -1, '=' included, and that is how
// velaParseData finds the end of the text.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    for (auto& value : table) {
        value = -1;
    }
    for (int i = 0; i < 64; ++i) {
        // The cast matters where char is signed: a negative char would index before the table.
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    return table;
}
constexpr std::array<int, 256> kDecode = makeDecodeTable();

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

}  // namespace

// Splits each three bytes into four 6-bit indexes: bytes 1, 2, 3 give indexes 0, 16, 8, 3. A tail
// of one byte becomes two characters and "==", a tail of two becomes three and '='. Four bytes
// therefore reserve (4 + 2) / 3 * 4 = 8 characters.
std::string velaSaveData(const unsigned char* bytes, std::size_t length) {
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    // The sum stays on the left because length is unsigned: length - 3 would wrap round for inputs
    // shorter than three bytes.
    for (; i + 3 <= length; i += 3) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        text += kAlphabet[b0 >> 2];
        text += kAlphabet[((b0 & 3) << 4) + (b1 >> 4)];
        text += kAlphabet[((b1 & 15) << 2) + (b2 >> 6)];
        text += kAlphabet[b2 & 63];
    }
    const std::size_t left = length - i;
    if (left > 0) {
        const unsigned b0 = bytes[i];
        // With one byte left, bytes[i + 1] lies past the input, so zero bits fill the second
        // index.
        const unsigned b1 = left == 2 ? bytes[i + 1] : 0;
        text += kAlphabet[b0 >> 2];
        text += kAlphabet[((b0 & 3) << 4) + (b1 >> 4)];
        if (left == 2) {
            text += kAlphabet[(b1 & 15) << 2];
            text += '=';
        } else {
            text += "==";
        }
    }
    return text;
}

// Gathers 6-bit values and emits three bytes for every four. At the end, two leftover values still
// hold one byte and three hold two; a single one has too few bits for a byte and is dropped.
std::string velaParseData(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned group[4] = {};
    int count = 0;
    for (const char c : text) {
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0) {
            break;  // '=' or a character from outside the alphabet ends the text.
        }
        group[count++] = static_cast<unsigned>(value);
        if (count == 4) {
            // Undoes the encoder's split: values 0, 16, 8, 3 give back bytes 1, 2, 3.
            bytes += static_cast<char>(((group[0] << 2) + ((group[1] & 0x30) >> 4)) & 0xff);
            bytes += static_cast<char>((((group[1] & 15) << 4) + ((group[2] & 0x3c) >> 2)) & 0xff);
            bytes += static_cast<char>((((group[2] & 3) << 6) + group[3]) & 0xff);
            count = 0;
        }
    }
    if (count >= 2) {
        for (int k = count; k < 4; ++k) {
            group[k] = 0;
        }
        bytes += static_cast<char>(((group[0] << 2) + ((group[1] & 0x30) >> 4)) & 0xff);
        if (count == 3) {
            bytes += static_cast<char>((((group[1] & 15) << 4) + ((group[2] & 0x3c) >> 2)) & 0xff);
        }
    }
    return bytes;
}

void Common::setBoolForKey(const std::string& key, bool value) {
    store().setBool(key, value);
}

bool Common::getBoolForKey(const std::string& key) {
    return store().getBool(key);
}

void Common::setStringForKey(const std::string& key, const std::string& text) {
    store().setString(
        key, velaSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

std::string Common::getStringForKey(const std::string& key) {
    return velaParseData(store().getString(key));
}

int Common::getIntegerForKey(const std::string& key) {
    // Read as atoi reads a C string (blanks, a sign, digits), but saturating instead of
    // overflowing: the value may have been edited by hand.
    const std::string text = getStringForKey(key);
    const char* c = text.c_str();
    // The loops need no length check, since the terminating zero is neither a blank nor a digit.
    // The cast keeps isspace within its allowed range for bytes above 127.
    while (std::isspace(static_cast<unsigned char>(*c))) {
        ++c;
    }
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') {
        ++c;
    }
    long long value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        // Capping after every digit keeps a long number from overflowing long long. The cap is one
        // above INT_MAX so that "-2147483648" still comes out as INT_MIN; without a minus sign the
        // same digits end as INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

int Common::getCountForKey(const std::string& key) {
    const int count = getIntegerForKey(key);
    if (count >= 0) {
        return count;
    }
    engine::log(engine::LogLevel::Warning, "Aerolance", "stored %s is %d, below 0: using 0",
                key.c_str(), count);
    // Storing 0 means the next read finds a valid count and does not log again.
    setIntegerForKey(key, 0, true);
    return 0;
}

// With set false this is a read, an add and a write. A missing key reads as 0, so adding 5 to it
// stores 5, and a sum outside the int range stops at the limit.
void Common::setIntegerForKey(const std::string& key, int value, bool set) {
    const int stored = set ? value : clampedAdd(getIntegerForKey(key), value);
    char text[100];
    std::snprintf(text, sizeof text, "%d", stored);
    setStringForKey(key, text);
}

bool Common::hasKey(const std::string& key) {
    return store().contains(key);
}

void Common::finish() {
    store().flush();
}

bool Common::isSaving() {
    return store().isSaving();
}

void Common::callHost(const char* method) {
    if (!engine::callHostStaticVoidMethod(method, "()V")) {
        engine::log(engine::LogLevel::Info, "Aerolance", "nothave");
    }
}

// An index outside the row, or a missing row, reads as off.
bool Common::getSelected(const std::string& key, int index) {
    const std::string flags = getStringForKey(key);
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[index] == '1';
}

void Common::setSelected(const std::string& key, int index, bool on) {
    if (index < 0) {
        return;
    }
    std::string flags = getStringForKey(key);
    // Grows the row as far as the index and fills the gap with '0': switching on index 3 of "1"
    // gives "1001".
    if (static_cast<std::size_t>(index) >= flags.size()) {
        flags.resize(static_cast<std::size_t>(index) + 1, '0');
    }
    flags[index] = on ? '1' : '0';
    setStringForKey(key, flags);
}

// Unlike setSelected this never grows the row, so the row must already reach index. True comes
// back only on the change from '0' to '1', so a repeated call returns false.
bool Common::setAchieve(const std::string& key, int index) {
    std::string flags = getStringForKey(key);
    if (index < 0 || static_cast<std::size_t>(index) >= flags.size() || flags[index] != '0') {
        return false;
    }
    flags[index] = '1';
    setStringForKey(key, flags);
    return true;
}

// Only sets the switch that later playBG and playEffect calls test; music already playing is not
// stopped here.
void Common::setPlayMusic(int kind, bool on) {
    if (kind == 1) {
        iscSound = on;
    } else {
        iscMusic = on;
    }
}

void Common::playBG(const std::string& file) {
    if (!iscMusic) {
        return;
    }
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The level is read at each start, so music begins at the volume option then current.
    audio.setBackgroundMusicVolume(Options::current().musicLevel());
    audio.playBackgroundMusic(file, true);
}

void Common::playEffect(const std::string& file) {
    if (iscSound) {
        engine::AudioEngine::instance().playEffect(file, Options::current().effectsLevel());
    }
}

void Common::pauseSound(bool resume) {
    if (resume) {
        engine::AudioEngine::instance().resumeBackgroundMusic();
    } else {
        engine::AudioEngine::instance().pauseBackgroundMusic();
    }
}

void Common::stopBGMusic() {
    engine::AudioEngine::instance().stopBackgroundMusic(true);
}

void Common::stopAllSound() {
    stopBGMusic();
    engine::AudioEngine::instance().stopAllEffects();
}

// atan alone covers only -90 to 90 degrees from the vertical, so targets below are moved into the
// lower half. Offsets (1, 1), (1, -1), (-1, -1) and (-1, 1) give 45, 135, 225 and -45. For a level
// target the float division gives an infinity, and atan turns that into 90 or -90.
float Common::getAngle(engine::Vec2 from, engine::Vec2 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx == 0.0f && dy == 0.0f) {
        return 0.0f;  // No direction: keep the node upright rather than turn it by NaN.
    }
    const float a = std::atan(dx / dy) * 57.29578f;
    if (dy < 0.0f) {
        return dx < 0.0f ? std::fabs(a) + 180.0f : 180.0f - std::fabs(a);
    }
    return a;
}

int Common::clampedAdd(int a, int b) {
    // Two ints always fit in a long long sum, so the limits can be tested after adding.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) {
        return INT_MAX;
    }
    if (sum < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(sum);
}
