// What the browser test reads of the game beside its pixels, linked into a second build of the
// web host (build/web/checks/probe.html): the screen shown, the steps run, the hero's place, the
// gold and score, and every stored value as the store holds it; and a touch script replayed at
// its steps, with the screens it shows.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/common/HostInput.h"
#include "hosts/sdl/TouchScript.h"
#include "tests/game/support/ScreenShown.h"

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

// clang-format off
EM_JS(char*, replayScript, (), {
    return allocateUTF8(window.aerolanceReplay || "");
});
// clang-format on

std::vector<std::string>& screensShown() {
    static std::vector<std::string> screens;
    return screens;
}

}  // namespace

// Replays window.aerolanceReplay (a touch script) from now on: each event reaches the step of
// its frame, as the desktop's headless replays deliver it, and each screen shown is noted.
extern "C" EMSCRIPTEN_KEEPALIVE void probe_replay() {
    char* text = replayScript();
    static aerolance::TouchScriptResult script;
    script = aerolance::parseTouchScript(text, "replay");
    std::free(text);
    static std::size_t next = 0;
    next = 0;
    screensShown().clear();
    engine::Director::instance().addMainLoopTask([] {
        // Main-loop tasks run after the step's input: what they queue is the next step's.
        const std::uint64_t coming = engine::Director::instance().totalSteps() + 1;
        for (; next < script.events.size() &&
               static_cast<std::uint64_t>(script.events[next].frame) <= coming;
             ++next) {
            aerolance::deliverToEngine(script.events[next]);
        }
        const std::string shown = aerolance::screenShown();
        if (screensShown().empty() || screensShown().back() != shown) {
            screensShown().push_back(shown);
        }
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* probe_screens() {
    static std::string list;
    list = "[";
    const char* comma = "";
    for (const std::string& screen : screensShown()) {
        list += comma + quoted(screen);
        comma = ", ";
    }
    list += "]";
    return list.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* probe_state() {
    static std::string state;
    state = "{\"screen\": " + quoted(aerolance::screenShown()) +
            ", \"steps\": " + std::to_string(engine::Director::instance().totalSteps()) +
            ", \"gold\": " + std::to_string(GameDate::gold) +
            ", \"score\": " + std::to_string(GameDate::score);
    const HeroPlane* hero = aerolance::screenShown() == "battle"
                                ? Singleton<Mediator>::getInstance()->getHeroPlane()
                                : nullptr;
    if (hero != nullptr) {
        state += ", \"hero\": [" + std::to_string(hero->position().x) + ", " +
                 std::to_string(hero->position().y) + "]";
    }
    state += ", \"stored\": {";
    const char* comma = "";
    for (const char* key : aerolance::kStoredKeys) {
        state +=
            comma + quoted(key) + ": " + quoted(engine::KeyValueStore::instance().getString(key));
        comma = ", ";
    }
    state += "}}";
    return state.c_str();
}
