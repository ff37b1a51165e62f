#include "hosts/sdl/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace aerolance {

namespace {

// Design points; anything far outside the screen is a typing error.
constexpr float kLimit = 100000.0f;

bool readFrame(std::istringstream& words, long* frame) {
    std::string text;
    if (!(words >> text) || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 12) {
        return false;
    }
    *frame = std::stol(text);
    return true;
}

bool readCoordinate(std::istringstream& words, float* value) {
    std::string text;
    if (!(words >> text)) {
        return false;
    }
    char* end = nullptr;
    *value = std::strtof(text.c_str(), &end);
    return *end == '\0' && std::isfinite(*value) && std::fabs(*value) < kLimit;
}

}  // namespace

TouchScriptResult parseTouchScript(const std::string& text, const std::string& name) {
    TouchScriptResult result;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;  // Blank or a comment.
        }
        std::istringstream words(line);
        ScriptEvent event;
        std::string verb;
        std::string extra;
        bool ok = readFrame(words, &event.frame) && words >> verb;
        if (ok && verb == "key") {
            std::string key;
            ok = words >> key && key == "back";
            event.kind = ScriptEvent::Kind::BackKey;
        } else if (ok && (verb == "down" || verb == "move" || verb == "up")) {
            event.kind = verb == "down"   ? ScriptEvent::Kind::Down
                         : verb == "move" ? ScriptEvent::Kind::Move
                                          : ScriptEvent::Kind::Up;
            ok = readCoordinate(words, &event.point.x) && readCoordinate(words, &event.point.y);
        } else {
            ok = false;
        }
        if (!ok || words >> extra) {
            result.events.clear();
            result.error = name;
            result.error += ":" + std::to_string(number);
            result.error +=
                ": expected \"<frame> down|move|up <x> <y>\" or \"<frame> key back\", got \"";
            result.error += line;
            result.error += '"';
            return result;
        }
        result.events.push_back(event);
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}

TouchScriptResult readTouchScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {{}, path + ": cannot read the touch script"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseTouchScript(text.str(), path);
}

}  // namespace aerolance
