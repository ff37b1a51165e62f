#include "hosts/jni/JniHostBridge.h"

#include "engine/base/Log.h"

namespace aerolance {

namespace {

// The calling thread's environment, attaching it for the length of one call if the VM does
// not know it yet (a thread the game started itself).
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) == JNI_EDETACHED) {
            attached_ = vm_->AttachCurrentThread(reinterpretEnv(), nullptr) == JNI_OK;
            if (!attached_) {
                env_ = nullptr;
            }
        }
    }
    ~ThreadEnv() {
        if (attached_) {
            vm_->DetachCurrentThread();
        }
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    [[nodiscard]] JNIEnv* get() const { return env_; }

private:
    // The JDK's and Android's headers disagree on AttachCurrentThread's first parameter.
#ifdef __ANDROID__
    JNIEnv** reinterpretEnv() {
        return &env_;
    }
#else
    void** reinterpretEnv() {
        return reinterpret_cast<void**>(&env_);
    }
#endif

    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

}  // namespace

JniHostBridge& JniHostBridge::instance() {
    static auto* bridge = new JniHostBridge();  // Outlives every static.
    return *bridge;
}

void JniHostBridge::attach(JavaVM* vm, JNIEnv* env, jclass activityClass) {
    if (activityClass_ != nullptr) {
        env->DeleteGlobalRef(activityClass_);
    }
    vm_ = vm;
    activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
}

bool JniHostBridge::callStaticVoidMethod(const std::string& method, const std::string& signature) {
    if (vm_ == nullptr || activityClass_ == nullptr) {
        return false;
    }
    ThreadEnv thread(vm_);
    JNIEnv* env = thread.get();
    if (env == nullptr) {
        return false;
    }
    jmethodID id = env->GetStaticMethodID(activityClass_, method.c_str(), signature.c_str());
    if (id == nullptr) {
        env->ExceptionClear();  // NoSuchMethodError: the host simply lacks it.
        return false;
    }
    env->CallStaticVoidMethod(activityClass_, id);
    if (env->ExceptionCheck()) {
        // The host has the method but it failed; the game goes on either way.
        env->ExceptionClear();
        engine::log(engine::LogLevel::Warning, "host", "%s threw", method.c_str());
    }
    return true;
}

}  // namespace aerolance
