/*
 * Carries publisher requests from C++ to methods of the Android activity through JNI, and receives
 * the reward callback in return. Attach must run before Create, as it stores the VM and activity
 * that each bridge borrows. A request gets the JNIEnv of its thread, looks up the method by name
 * and signature, calls it, and turns a Java exception into a C++ one.
 */
#if defined(__ANDROID__)
#include "publisher/AndroidPublisherBridge.h"

#include <stdexcept>

#include "publisher/RewardNode.h"

namespace Game::Publishing {

namespace {
JavaVM* g_vm = nullptr;
jobject g_activity = nullptr;

// Called on the layer's thread; RewardNode hands it to the main thread.
void JNICALL NativeRewardSuccess(JNIEnv*, jclass) {
    RewardNode::PostRewardSuccess();
}
}  // namespace

void AndroidPublisherBridge::Attach(JavaVM* vm, jobject activity, const std::string& receiverClass) {
    JNIEnv* env = nullptr;
    // Attach does not attach the thread itself, so it must be called on one the VM already knows.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        throw std::runtime_error("publisher bridge: no JNI environment on this thread");
    if (g_activity) env->DeleteGlobalRef(g_activity);
    g_vm = vm;
    // A local reference ends with the native call that received it; the global one keeps the
    // activity usable later and from other threads.
    g_activity = env->NewGlobalRef(activity);
    if (receiverClass.empty()) return;
    jclass cls = env->FindClass(receiverClass.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        throw std::runtime_error("publisher bridge: receiver class " + receiverClass + " not found");
    }
    static const JNINativeMethod methods[] = {
        {"RewardSuccess", "()V", reinterpret_cast<void*>(&NativeRewardSuccess)}};
    // Binds the Java method RewardSuccess, static and without arguments, to the function above.
    if (env->RegisterNatives(cls, methods, 1) != JNI_OK) {
        env->ExceptionClear();
        throw std::runtime_error("publisher bridge: cannot register RewardSuccess on " + receiverClass);
    }
    env->DeleteLocalRef(cls);
}

std::unique_ptr<AndroidPublisherBridge> AndroidPublisherBridge::Create() {
    if (!g_vm || !g_activity) return nullptr;
    return std::unique_ptr<AndroidPublisherBridge>(new AndroidPublisherBridge(g_vm, g_activity));
}

// A JNIEnv belongs to one thread, so it is fetched per request rather than stored. A thread
// unknown to the VM is attached on first use, and its later requests take the early return.
JNIEnv* AndroidPublisherBridge::Env() const {
    JNIEnv* env = nullptr;
    if (_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (_vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
        throw std::runtime_error("publisher bridge: cannot attach");
    return env;
}

jmethodID AndroidPublisherBridge::Method(JNIEnv* env, const std::string& name,
                                         const std::string& signature) const {
    jclass cls = env->GetObjectClass(_activity);
    jmethodID id = env->GetMethodID(cls, name.c_str(), signature.c_str());
    env->DeleteLocalRef(cls);
    // A null id comes with a pending NoSuchMethodError, cleared here so that only the C++
    // exception remains.
    if (!id) {
        env->ExceptionClear();
        throw std::runtime_error("publisher layer has no method " + name + signature);
    }
    return id;
}

void AndroidPublisherBridge::CheckException(JNIEnv* env, const std::string& method) const {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    throw std::runtime_error("publisher layer method " + method + " threw");
}

void AndroidPublisherBridge::Call(const std::string& method, const std::vector<PublisherArg>& args) {
    JNIEnv* env = Env();
    // The signature grows with the arguments: an int followed by a text gives
    // (ILjava/lang/String;)V. It must match the Java declaration exactly, or Method throws.
    std::string signature = "(";
    std::vector<jvalue> values(args.size());
    std::vector<jstring> locals;
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto* n = std::get_if<int>(&args[i])) {
            signature += "I";
            values[i].i = *n;
        } else {
            signature += "Ljava/lang/String;";
            jstring s = env->NewStringUTF(std::get<std::string>(args[i]).c_str());
            locals.push_back(s);
            values[i].l = s;
        }
    }
    signature += ")V";
    env->CallVoidMethodA(_activity, Method(env, method, signature), values.data());
    // Freed by hand, since a natively attached thread has no return to Java that would release
    // them. DeleteLocalRef is permitted while an exception is pending, so the check can wait until
    // afterwards.
    for (jstring s : locals) env->DeleteLocalRef(s);
    CheckException(env, method);
}

int AndroidPublisherBridge::CallInt(const std::string& method) {
    JNIEnv* env = Env();
    jint v = env->CallIntMethod(_activity, Method(env, method, "()I"));
    // Checked before v is used, because the result means nothing if the Java method threw.
    CheckException(env, method);
    return int(v);
}

bool AndroidPublisherBridge::CallBool(const std::string& method) {
    JNIEnv* env = Env();
    jboolean v = env->CallBooleanMethod(_activity, Method(env, method, "()Z"));
    CheckException(env, method);
    return v == JNI_TRUE;
}

std::string AndroidPublisherBridge::CallString(const std::string& method) {
    JNIEnv* env = Env();
    auto s =
        static_cast<jstring>(env->CallObjectMethod(_activity, Method(env, method, "()Ljava/lang/String;")));
    CheckException(env, method);
    // A Java null becomes an empty string, so callers cannot tell the two apart.
    if (!s) return "";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    // Copied before the release below, which invalidates chars.
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    return out;
}

}  // namespace Game::Publishing
#endif
