#pragma once
#if defined(__ANDROID__)
#include <jni.h>

#include <memory>
#include <string>

#include "publisher/PublisherBridge.h"

namespace Game::Publishing {

// The publisher's layer over JNI: each request is an instance method of the current activity, looked up
// by name with the signature its arguments and result give (int -> I, text -> String).
class AndroidPublisherBridge final : public PublisherBridge {
public:
    // Called once by the Android entry with the VM and the activity. receiverClass is the Java class
    // whose static native RewardSuccess() the layer calls when a video is finished (a deployment
    // setting, e.g. "com/example/game/RewardReceiver"); empty registers nothing.
    static void Attach(JavaVM* vm, jobject activity, const std::string& receiverClass);
    // The bridge over the attached activity; nullptr before Attach.
    static std::unique_ptr<AndroidPublisherBridge> Create();

    bool isAndroid() const override { return true; }
    void Call(const std::string& method, const std::vector<PublisherArg>& args) override;
    int CallInt(const std::string& method) override;
    bool CallBool(const std::string& method) override;
    std::string CallString(const std::string& method) override;

private:
    AndroidPublisherBridge(JavaVM* vm, jobject activity) : _vm(vm), _activity(activity) {}
    JNIEnv* Env() const;
    jmethodID Method(JNIEnv* env, const std::string& name, const std::string& signature) const;
    void CheckException(JNIEnv* env, const std::string& method) const;

    JavaVM* _vm;
    jobject _activity;  // global reference, owned by Attach
};

}  // namespace Game::Publishing
#endif
