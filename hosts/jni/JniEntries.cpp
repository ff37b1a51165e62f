// The library's JNI face: the three entries the host activity calls, and the VM the host
// bridge calls back through. The entries only post to the game's loop (HostEntryQueue).

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/core/HostBridge.h"
#include "hosts/jni/GameEntries.h"
#include "hosts/jni/HostEntryQueue.h"
#include "hosts/jni/JniHostBridge.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

JavaVM* javaVm = nullptr;

#ifdef __ANDROID__
void logToAndroid(engine::LogLevel level, const std::string& tag, const std::string& line) {
    static const int priorities[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN,
                                     ANDROID_LOG_ERROR};
    __android_log_write(priorities[static_cast<int>(level)], tag.c_str(), line.c_str());
}
#endif

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    javaVm = vm;
#ifdef __ANDROID__
    engine::setLogSink(logToAndroid);
#endif
    return JNI_VERSION_1_6;
}

// Called once, right after the activity has loaded the library. The game starts on its own
// loop, after SDL_main has filled in its settings; the start writes the "main" line.
JNIEXPORT void JNICALL Java_com_aerolance_game_AerolanceActivity_nativeStart(JNIEnv* env,
                                                                             jclass activity) {
    aerolance::JniHostBridge& bridge = aerolance::JniHostBridge::instance();
    bridge.attach(javaVm, env, activity);
    engine::setHostBridge(&bridge);
    aerolance::HostEntryQueue::instance().post([] { aerolance::startGame(); });
}

JNIEXPORT void JNICALL Java_com_aerolance_game_AerolanceActivity_nativeSetSound(JNIEnv*, jclass,
                                                                                jint value) {
    aerolance::HostEntryQueue::instance().post(
        [value] { aerolance::setGameSound(static_cast<int>(value)); });
}

JNIEXPORT void JNICALL Java_com_aerolance_game_AerolanceActivity_nativeExitRequest(JNIEnv*,
                                                                                   jclass) {
    aerolance::HostEntryQueue::instance().post([] { aerolance::requestGameExit(); });
}

}  // extern "C"
