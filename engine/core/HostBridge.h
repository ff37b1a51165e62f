#pragma once

#include <string>

namespace engine {

// Calls from the game into the program that hosts it (the Android activity, the desktop host).
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls a static host method that takes and returns nothing (signature "()V").
    // False when the host has no such method.
    virtual bool callStaticVoidMethod(const std::string& method, const std::string& signature) = 0;
    // A setting the host was started with, by its flag's name ("time-service": the time
    // service's base address; "seed": the random seed, in decimal). "" when it has none.
    [[nodiscard]] virtual std::string setting(const std::string& /*name*/) const { return {}; }
};

// The host installs its bridge at start (not owned; null removes it).
void setHostBridge(HostBridge* bridge);
// False when no bridge is installed or the host lacks the method.
bool callHostStaticVoidMethod(const std::string& method, const std::string& signature);
// "" when no bridge is installed or the host has no such setting.
[[nodiscard]] std::string hostSetting(const std::string& name);

}  // namespace engine
