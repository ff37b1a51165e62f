#pragma once

#include <string>

#include "engine/input/KeyCode.h"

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
    // "platform": "desktop" where a keyboard and a gamepad play, "phone" where a finger does.
    [[nodiscard]] virtual std::string setting(const std::string& /*name*/) const { return {}; }

    // ---- Key bindings, where the host has a keyboard whose keys the player may choose
    // The name of the keyboard key bound to `key`; "" when the host binds none.
    [[nodiscard]] virtual std::string keyName(KeyCode /*key*/) const { return {}; }
    // The next key the player presses is bound to `key` and kept; false when the host cannot.
    virtual bool rebindKey(KeyCode /*key*/) { return false; }
    // The key a rebindKey waits for; Unknown when none is waited for.
    [[nodiscard]] virtual KeyCode rebinding() const { return KeyCode::Unknown; }
    virtual void resetKeyBindings() {}
};

// The host installs its bridge at start (not owned; null removes it).
void setHostBridge(HostBridge* bridge);
// False when no bridge is installed or the host lacks the method.
bool callHostStaticVoidMethod(const std::string& method, const std::string& signature);
// "" when no bridge is installed or the host has no such setting.
[[nodiscard]] std::string hostSetting(const std::string& name);
// The bridge's key bindings; "", false or Unknown when no bridge is installed.
[[nodiscard]] std::string hostKeyName(KeyCode key);
bool hostRebindKey(KeyCode key);
[[nodiscard]] KeyCode hostRebinding();
void hostResetKeyBindings();

}  // namespace engine
