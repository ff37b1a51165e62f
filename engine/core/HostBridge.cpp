/*
 * Forwards the game's calls to the one installed bridge and gives a neutral answer when there is
 * none, so callers need no check of their own.
 */
#include "engine/core/HostBridge.h"

namespace engine {

namespace {
// Not owned: the host must set it to null before destroying its bridge, or the next call would use
// a dead object.
HostBridge* installedBridge = nullptr;
}  // namespace

void setHostBridge(HostBridge* bridge) {
    installedBridge = bridge;
}

bool callHostStaticVoidMethod(const std::string& method, const std::string& signature) {
    return installedBridge != nullptr && installedBridge->callStaticVoidMethod(method, signature);
}

std::string hostSetting(const std::string& name) {
    return installedBridge != nullptr ? installedBridge->setting(name) : std::string();
}

std::string hostKeyName(KeyCode key) {
    return installedBridge != nullptr ? installedBridge->keyName(key) : std::string();
}

bool hostRebindKey(KeyCode key) {
    return installedBridge != nullptr && installedBridge->rebindKey(key);
}

KeyCode hostRebinding() {
    return installedBridge != nullptr ? installedBridge->rebinding() : KeyCode::Unknown;
}

void hostResetKeyBindings() {
    if (installedBridge != nullptr) {
        installedBridge->resetKeyBindings();
    }
}

}  // namespace engine
