/*
 * Turns lines of text into events ordered by frame, and one event back into such a line. Script
 * text and script files both go through one loop over lines, which cuts comments, picks a reader
 * by the first word and gathers events, seed and assists in a single result. The readers share the
 * line's word stream and take just the words they need, so the loop can tell whether something was
 * left over. The first bad line gives up the whole script: the result then holds an error and
 * nothing else.
 */
#include "hosts/sdl/TouchScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "hosts/sdl/BoundedLines.h"

namespace aerolance {

namespace {

// Design points; anything far outside the screen is a typing error.
constexpr float kLimit = 100000.0f;
// An hour of play recorded is a few megabytes of lines of a few dozen bytes each.
constexpr LineCaps kScriptCaps{4096, 64u << 20};

// Used in both directions, so a name that is written is also one that can be read. The count must
// match the entries: a larger one would add pairs with a null name, which readKey would compare
// with a string.
constexpr std::array<std::pair<engine::KeyCode, const char*>, 11> kKeyNames{{
    {engine::KeyCode::Back, "back"},
    {engine::KeyCode::Menu, "menu"},
    {engine::KeyCode::Enter, "enter"},
    {engine::KeyCode::Space, "space"},
    {engine::KeyCode::Left, "left"},
    {engine::KeyCode::Right, "right"},
    {engine::KeyCode::Up, "up"},
    {engine::KeyCode::Down, "down"},
    {engine::KeyCode::Primary, "primary"},
    {engine::KeyCode::Secondary, "secondary"},
    {engine::KeyCode::Pause, "pause"},
}};

const char* keyName(engine::KeyCode key) {
    for (const auto& [code, name] : kKeyNames) {
        if (code == key) {
            return name;
        }
    }
    return "unknown";
}

bool readKey(std::istringstream& words, engine::KeyCode* key) {
    std::string text;
    if (!(words >> text)) {
        return false;
    }
    for (const auto& [code, name] : kKeyNames) {
        if (text == name) {
            *key = code;
            return true;
        }
    }
    return false;
}

// Digits alone pass, so a sign, a point or an exponent is refused. The length is checked before
// std::stoll, which would throw on a number too large for it; the callers allow 12, 10 and 3
// digits. Leading zeros count towards the length: "0042" is too long for a cap of 3.
bool readWhole(const std::string& text, std::size_t digits, long long* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > digits) {
        return false;
    }
    *value = std::stoll(text);
    return true;
}

bool readFrame(std::istringstream& words, long* frame) {
    std::string text;
    long long value = 0;
    if (!(words >> text) || !readWhole(text, 12, &value)) {
        return false;
    }
    *frame = static_cast<long>(value);
    return true;
}

bool readCoordinate(std::istringstream& words, float* value) {
    std::string text;
    if (!(words >> text)) {
        return false;
    }
    char* end = nullptr;
    *value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "12.5x" leaves `end` at the x and is
    // refused. It also accepts "nan" and "inf", hence the test for a finite value. The limit
    // itself is already outside.
    return *end == '\0' && std::isfinite(*value) && std::fabs(*value) < kLimit;
}

bool readSeed(std::istringstream& words, TouchScriptResult& result) {
    std::string text;
    long long value = 0;
    // A seed that is already set makes a second seed line an error. Ten digits reach 9999999999,
    // so the value is also compared with 4294967295 before it is narrowed.
    if (result.seed || !(words >> text) || !readWhole(text, 10, &value) ||
        value > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    result.seed = static_cast<std::uint32_t>(value);
    return true;
}

bool readAssist(std::istringstream& words, TouchScriptResult& result) {
    std::string name;
    std::string text;
    long long value = 0;
    if (!(words >> name >> text) || !readWhole(text, 3, &value)) {
        return false;
    }
    // The number is checked but kept as it was typed, so "007" stays "007". Names are not checked
    // here, and a repeated one is added again.
    result.assists.push_back(name + " " + text);
    return true;
}

bool readEvent(std::istringstream& words, ScriptEvent& event) {
    std::string verb;
    if (!readFrame(words, &event.frame) || !(words >> verb)) {
        return false;
    }
    if (verb == "key") {
        std::string key;
        event.kind = ScriptEvent::Kind::KeyRelease;
        event.key = engine::KeyCode::Back;
        // The event is filled in before the word is checked; that does no harm, because the caller
        // drops the event when this returns false.
        return words >> key && key == "back";
    }
    if (verb == "press" || verb == "release") {
        event.kind = verb == "press" ? ScriptEvent::Kind::KeyPress : ScriptEvent::Kind::KeyRelease;
        return readKey(words, &event.key);
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        event.kind = verb == "down"   ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
        return readCoordinate(words, &event.point.x) && readCoordinate(words, &event.point.y);
    }
    return false;
}

TouchScriptResult failed(std::string error) {
    TouchScriptResult result;
    result.error = std::move(error);
    return result;
}

TouchScriptResult parseLines(std::istream& in, const std::string& name) {
    TouchScriptResult result;
    BoundedLines lines(in, name, kScriptCaps);
    std::string line;
    while (lines.next(line)) {
        // Without a "#" find gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;  // Blank or a comment.
        }
        std::istringstream words(line);
        std::string extra;
        ScriptEvent event;
        // The word must be the first thing on the line: both searches have to give the same
        // position. They cannot both be npos, as blank lines were skipped above.
        const bool seedLine = line.find_first_not_of(" \t") == line.find("seed");
        const bool assistLine = line.find_first_not_of(" \t") == line.find("assist");
        if (seedLine || assistLine) {
            // Takes the leading word off, so that the seed and assist readers start at what
            // follows it.
            words >> extra;
        }
        const bool ok = seedLine     ? readSeed(words, result)
                        : assistLine ? readAssist(words, result)
                                     : readEvent(words, event);
        // A word still left after a good read is an error too: "10 down 5 6 7" fails on the 7.
        if (!ok || words >> extra) {
            return failed(name + ":" + std::to_string(lines.lineNumber()) +
                          ": expected \"<frame> down|move|up <x> <y>\", \"<frame> "
                          "press|release <key>\", \"<frame> key back\", \"assist <name> <N>\" "
                          "or one \"seed <N>\", got \"" +
                          line + '"');
        }
        if (!seedLine && !assistLine) {
            result.events.push_back(event);
        }
    }
    // The loop also ends when the line reader gives up, so its error has to be asked for here;
    // otherwise a script that was cut short would pass as a whole one.
    if (!lines.error().empty()) {
        return failed(lines.error() + ": not a touch script");
    }
    // Lines may be written in any order of frames. The sort has to be stable: a down and an up
    // both written for frame 5 must not change places.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

}  // namespace

TouchScriptResult parseTouchScript(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    return parseLines(in, name);
}

TouchScriptResult readTouchScript(const std::string& path) {
    std::ifstream in;
    if (std::string error = openTextFile(path, in); !error.empty()) {
        return failed(error);
    }
    return parseLines(in, path);
}

std::string formatScriptEvent(const ScriptEvent& event) {
    // Room for the longest line: a 20-character frame, a 4-letter verb and two coordinates of up
    // to 15 characters make 57 with the spaces, and the terminator one more.
    char line[96];
    switch (event.kind) {
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Move:
        case ScriptEvent::Kind::Up: {
            const char* verb = event.kind == ScriptEvent::Kind::Down   ? "down"
                               : event.kind == ScriptEvent::Kind::Move ? "move"
                                                                       : "up";
            // Nine significant digits are enough to get the same float back: 0.1f is written as
            // 0.100000001, which strtof reads as 0.1f again.
            std::snprintf(line, sizeof line, "%ld %s %.9g %.9g", event.frame, verb,
                          static_cast<double>(event.point.x), static_cast<double>(event.point.y));
            break;
        }
        case ScriptEvent::Kind::KeyPress:
        case ScriptEvent::Kind::KeyRelease:
            // A release of back is written as "release back", never as "key back"; both are read
            // as the same event.
            std::snprintf(line, sizeof line, "%ld %s %s", event.frame,
                          event.kind == ScriptEvent::Kind::KeyPress ? "press" : "release",
                          keyName(event.key));
            break;
    }
    return line;
}

}  // namespace aerolance
