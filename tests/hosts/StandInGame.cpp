// A stand-in for the game behind the JNI entries: it says what reached it, turns its main loop
// when asked (as SDL_main does each step), and calls a host method the way the game does,
// logging "nothave" when the host lacks it.

#include <jni.h>

#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/HostBridge.h"
#include "hosts/jni/GameEntries.h"
#include "hosts/jni/HostEntryQueue.h"

namespace aerolance {

void startGame() {
    engine::log(engine::LogLevel::Debug, "main", "start");
}

void setGameSound(int value) {
    engine::log(engine::LogLevel::Info, "stand-in", "sound %d", value);
}

void requestGameExit() {
    engine::log(engine::LogLevel::Info, "stand-in", "exit requested");
}

}  // namespace aerolance

namespace {

void callHost(const std::string& method) {
    if (!engine::callHostStaticVoidMethod(method, "()V")) {
        engine::log(engine::LogLevel::Info, "stand-in", "nothave");
    }
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_aerolance_game_AerolanceActivity_nativeRunLoop(JNIEnv*,
                                                                                          jclass) {
    engine::log(engine::LogLevel::Info, "stand-in", "loop");
    aerolance::HostEntryQueue::instance().drain();
}

extern "C" JNIEXPORT void JNICALL Java_com_aerolance_game_AerolanceActivity_nativeCallHost(
    JNIEnv* env, jclass, jstring method, jboolean fromNativeThread) {
    const char* chars = env->GetStringUTFChars(method, nullptr);
    const std::string name(chars);
    env->ReleaseStringUTFChars(method, chars);
    if (fromNativeThread) {
        // A thread the JVM has never seen: the bridge must attach it for the call.
        std::thread([name] { callHost(name); }).join();
    } else {
        callHost(name);
    }
}
