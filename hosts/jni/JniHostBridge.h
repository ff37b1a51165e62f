#pragma once

#include <jni.h>

#include <string>

#include "engine/core/HostBridge.h"

namespace aerolance {

// Calls the static methods of the host activity class over JNI, from any thread. Lives as long
// as the process, like the class it calls.
class JniHostBridge : public engine::HostBridge {
public:
    // The one the entries attach and SDL_main hands to the host.
    static JniHostBridge& instance();

    // The class whose static methods are called; kept as a global reference.
    void attach(JavaVM* vm, JNIEnv* env, jclass activityClass);
    [[nodiscard]] bool isAttached() const { return activityClass_ != nullptr; }

    // False when the class lacks the method (the pending Java error is cleared).
    bool callStaticVoidMethod(const std::string& method, const std::string& signature) override;

private:
    JavaVM* vm_ = nullptr;
    jclass activityClass_ = nullptr;
};

}  // namespace aerolance
