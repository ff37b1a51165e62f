// What the browser test reads of the game beside its pixels, linked into a second build of the
// web host (build/web/checks/probe.html): the screen shown, the steps run, the hero's place, the
// gold and score, and every stored value as the store holds it.

#include <emscripten/emscripten.h>

#include <string>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/hero/HeroPlane.h"
#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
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

}  // namespace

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
