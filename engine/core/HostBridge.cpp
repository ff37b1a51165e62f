/*
 * Keeps the installed bridge in one borrowed pointer and forwards the game's calls to it,
 * answering false or an empty string while none is set.
 */
#include "engine/core/HostBridge.h"

namespace engine {

namespace {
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

}  // namespace engine
