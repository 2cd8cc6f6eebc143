/*
 * Calls two static methods of the Java host from whichever native thread needs them. Each call
 * gets the thread's environment, takes a local reference to the class, looks the method up by name
 * and signature, calls it and leaves no exception pending. cacheClasses has to run early, on a
 * thread whose class loader knows the host's classes.
 */
#include "platform/jni/JavaHostServices.h"

#include "engine/base/Log.h"
#include "platform/jni/JavaVm.h"

namespace {

constexpr const char* kUtilsClass = "com/tamo/prismhold/Utils";
constexpr const char* kConstClass = "com/tamo/prismhold/Const";

jclass globalClass(JNIEnv* env, const char* path)
{
    jclass local = env->FindClass(path);
    if (!local) {
        // A failed lookup leaves an exception pending, and most JNI calls are forbidden until it
        // is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference is valid only on this thread and during this native call; a global one
    // outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

void JavaHostServices::cacheClasses(JNIEnv* env)
{
    if (!utilsClass_) utilsClass_ = globalClass(env, kUtilsClass);
    if (!constClass_) constClass_ = globalClass(env, kConstClass);
}

void JavaHostServices::releaseClasses(JNIEnv* env)
{
    if (utilsClass_) env->DeleteGlobalRef(utilsClass_);
    if (constClass_) env->DeleteGlobalRef(constClass_);
    // Null makes findClass look the classes up by name again and turns a second release into a
    // no-op.
    utilsClass_ = constClass_ = nullptr;
}

jclass JavaHostServices::findClass(JNIEnv* env, jclass cached, const char* path)
{
    // A new local reference, so callers can delete the result the same way whether it was cached
    // or found.
    if (cached) return static_cast<jclass>(env->NewLocalRef(cached));
    jclass found = env->FindClass(path);
    if (!found) env->ExceptionClear();
    return found;
}

void JavaHostServices::sendMessage(const std::string& text)
{
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    jclass utils = findClass(env, utilsClass_, kUtilsClass);
    if (!utils) return;
    jmethodID method = env->GetStaticMethodID(utils, "sendMessage", "(Ljava/lang/String;)V");
    if (!method) {
        env->ExceptionClear();
    } else if (jstring message = jni::stoJstring(env, text)) {
        env->CallStaticVoidMethod(utils, method, message);
        jni::clearException(env, "Utils.sendMessage");
        env->DeleteLocalRef(message);
    }
    env->DeleteLocalRef(utils);
}

std::optional<int> JavaHostServices::getLoginType()
{
    JNIEnv* env = jni::currentEnv();
    if (!env) return std::nullopt;
    jclass constants = findClass(env, constClass_, kConstClass);
    if (!constants) return std::nullopt;
    std::optional<int> answer;
    jmethodID method = env->GetStaticMethodID(constants, "getLoginType", "()I");
    if (!method) {
        env->ExceptionClear();
    } else {
        const jint value = env->CallStaticIntMethod(constants, method);
        // After an exception the returned number means nothing, so the answer stays empty.
        if (!jni::clearException(env, "Const.getLoginType")) answer = static_cast<int>(value);
    }
    env->DeleteLocalRef(constants);
    return answer;
}
