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

}  // namespace engine
