#pragma once

#include <jni.h>

#include "platform/HostServices.h"

// The Java host's static methods: com/tamo/prismhold/Utils.sendMessage(String) and
// com/tamo/prismhold/Const.getLoginType(). A class or method the host lacks makes the call do
// nothing (no message, no channel id).
class JavaHostServices : public HostServices {
public:
    // Remembers the host classes while the loading class loader can see them (threads attached
    // later only see the system class loader).
    void cacheClasses(JNIEnv* env);
    void releaseClasses(JNIEnv* env);

    void sendMessage(const std::string& text) override;
    std::optional<int> getLoginType() override;

private:
    // A local reference to the class, or null (no exception left pending).
    jclass findClass(JNIEnv* env, jclass cached, const char* path);

    jclass utilsClass_ = nullptr;
    jclass constClass_ = nullptr;
};
