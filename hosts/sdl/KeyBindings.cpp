/*
 * Ties the game's bindable keys to SDL scancodes and keeps the table in a small text file. A slot
 * number joins it all: kBindable, kWords, kDefaults and scancodes_ hold the same game key at the
 * same index, so their orders must agree. read() takes the file through line and size caps to
 * parse(), which accepts a complete table or nothing; write() stores what format() makes. A
 * scancode stands in one slot at most, which parse() checks and bind() keeps by swapping.
 */
#include "hosts/sdl/KeyBindings.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "hosts/sdl/BoundedLines.h"

namespace aerolance {

namespace {

using engine::KeyCode;

constexpr const char* kTag = "Host";
// Seven short lines; anything much longer is not ours.
constexpr LineCaps kFileCaps{4096, 4096};

// These words are what the file holds: after renaming one, a file written before no longer reads,
// and the defaults come back.
constexpr std::array<const char*, KeyBindings::kBindable.size()> kWords{
    "left", "right", "up", "down", "primary", "secondary", "pause"};
constexpr std::array<int, KeyBindings::kBindable.size()> kDefaults{
    SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W, SDL_SCANCODE_S,
    SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_P};

std::optional<std::size_t> slotOf(KeyCode key) {
    const auto* at = std::find(KeyBindings::kBindable.begin(), KeyBindings::kBindable.end(), key);
    if (at == KeyBindings::kBindable.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - KeyBindings::kBindable.begin());
}

std::string pathIn(const std::string& folder) {
    return (std::filesystem::path(folder) / KeyBindings::kFileName).string();
}

}  // namespace

KeyBindings::KeyBindings() {
    std::copy(kDefaults.begin(), kDefaults.end(), scancodes_.begin());
}

bool KeyBindings::isFixed(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE:
        case SDL_SCANCODE_AC_BACK:
        case SDL_SCANCODE_F11:
        case SDL_SCANCODE_RETURN:
        // SDL gives this for a name it does not know, so parse() turns down misspelt key names
        // through the same test.
        case SDL_SCANCODE_UNKNOWN:
            return true;
        default:
            return false;
    }
}

std::optional<KeyBindings> KeyBindings::parse(const std::string& text) {
    KeyBindings bindings;
    std::set<std::size_t> seen;
    std::set<int> taken;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) {
            // Blank lines are allowed anywhere.
            continue;
        }
        const auto* at = std::find_if(kWords.begin(), kWords.end(),
                                      [&word](const char* name) { return word == name; });
        std::string name;
        // The rest of the line is the name, because SDL's names may hold spaces: "primary Left
        // Shift" gives "Left Shift".
        std::getline(words >> std::ws, name);
        const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
        if (at == kWords.end() || isFixed(scancode)) {
            return std::nullopt;
        }
        const auto slot = static_cast<std::size_t>(at - kWords.begin());
        // Refuses a game key named twice and a scancode used twice. With a shared scancode
        // keyFor() would find the first game key alone.
        if (!seen.insert(slot).second || !taken.insert(scancode).second) {
            return std::nullopt;
        }
        bindings.scancodes_[slot] = scancode;
    }
    // Repeats are refused above, so the size counts different game keys. A partial file is not
    // filled up from the defaults, which might clash with the keys it sets.
    if (seen.size() != kBindable.size()) {
        return std::nullopt;
    }
    return bindings;
}

std::string KeyBindings::format() const {
    std::string text;
    for (std::size_t slot = 0; slot < kBindable.size(); ++slot) {
        text += std::string(kWords[slot]) + " " +
                SDL_GetScancodeName(static_cast<SDL_Scancode>(scancodes_[slot])) + "\n";
    }
    return text;
}

KeyBindings KeyBindings::read(const std::string& configFolder) {
    const std::string path = pathIn(configFolder);
    std::error_code missing;
    // This overload reports through the error code instead of throwing; a path that cannot be
    // examined counts as absent.
    if (!std::filesystem::exists(path, missing)) {
        return {};  // Never changed.
    }
    std::ifstream in;
    std::optional<KeyBindings> bindings;
    if (openTextFile(path, in).empty()) {
        BoundedLines lines(in, path, kFileCaps);
        std::string text, line;
        while (lines.next(line)) {
            text += line + "\n";
        }
        // After a read error the bindings stay unset, so a text cut short is not parsed.
        if (lines.error().empty()) {
            bindings = parse(text);
        }
    }
    if (!bindings) {
        engine::log(engine::LogLevel::Warning, kTag,
                    "%s does not read as key bindings: using the "
                    "default keys",
                    path.c_str());
        return {};
    }
    return *bindings;
}

bool KeyBindings::write(const std::string& configFolder) const {
    std::error_code error;
    // The error is not looked at: without the folder the file does not open, and the flush below
    // tells.
    std::filesystem::create_directories(configFolder, error);
    const std::string path = pathIn(configFolder);
    std::ofstream out(path, std::ios::trunc);
    out << format();
    if (!out.flush()) {
        engine::log(engine::LogLevel::Warning, kTag, "cannot keep the key bindings in %s",
                    path.c_str());
        return false;
    }
    return true;
}

// Fixed keys give Unknown as well, since parse() and bind() keep them out of the table.
KeyCode KeyBindings::keyFor(int scancode) const {
    const auto* at = std::find(scancodes_.begin(), scancodes_.end(), scancode);
    return at == scancodes_.end() ? KeyCode::Unknown
                                  : kBindable[static_cast<std::size_t>(at - scancodes_.begin())];
}

int KeyBindings::scancodeOf(KeyCode key) const {
    const std::optional<std::size_t> slot = slotOf(key);
    return slot ? scancodes_[*slot] : 0;
}

std::string KeyBindings::nameOf(KeyCode key) const {
    const std::optional<std::size_t> slot = slotOf(key);
    return slot ? SDL_GetScancodeName(static_cast<SDL_Scancode>(scancodes_[*slot])) : "";
}

bool KeyBindings::bind(KeyCode key, int scancode) {
    const std::optional<std::size_t> slot = slotOf(key);
    // A scancode without a name is refused because format() would write a line that parse() cannot
    // read back.
    if (!slot || isFixed(scancode) ||
        SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode))[0] == '\0') {
        return false;
    }
    // With Left on A and Right on D, binding Left to D first moves Right to A. Binding a key to
    // the scancode it already has finds its own slot and changes nothing.
    auto* holder = std::find(scancodes_.begin(), scancodes_.end(), scancode);
    if (holder != scancodes_.end()) {
        *holder = scancodes_[*slot];
    }
    scancodes_[*slot] = scancode;
    return true;
}

}  // namespace aerolance
