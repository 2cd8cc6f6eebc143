/*
 * Holds the VM pointer for the whole process, gets a JNI environment for the calling thread, and
 * converts strings between C++ and Java. setJavaVM has to come first, as currentEnv gives null
 * until then. An environment belongs to one thread, so it is asked for on each use and not stored.
 * Both string functions clear exceptions they meet and delete the local references they made,
 * which would otherwise pile up on a long-lived native thread.
 */
#include "platform/jni/JavaVm.h"

#include <atomic>
#include <cstdint>

#include "engine/base/Log.h"

namespace jni {

namespace {

// Atomic because any thread may read it while loading or unloading sets it.
std::atomic<JavaVM*> s_vm{nullptr};

// Detaches a thread this library attached, when the thread ends.
struct AttachedThread {
    // Stays null on threads the VM already knew, such as Java's own, which must not be detached
    // from here.
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

}  // namespace

void setJavaVM(JavaVM* vm)
{
    s_vm.store(vm);
}

JavaVM* javaVM()
{
    return s_vm.load();
}

JNIEnv* currentEnv()
{
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Being detached is the one state that attaching can cure; others, such as an unsupported
    // version, end here.
    if (state != JNI_EDETACHED) {
        engine::logError("jni: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("prismhold"), nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        engine::logError("jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Set only after attaching worked. Touching it also makes this thread run the destructor when
    // it ends, as a thread must detach before it exits.
    t_attached.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) return false;
    // Cleared before anything else, since few JNI calls are allowed while an exception is pending.
    env->ExceptionClear();
    engine::log("jni: %s raised a Java exception", what);
    return true;
}

jstring stoJstring(JNIEnv* env, const std::string& text)
{
    jclass stringClass = env->FindClass("java/lang/String");
    engine::log("jni:%d", static_cast<int>(reinterpret_cast<std::uintptr_t>(stringClass) & 0x7fffffff));
    if (!stringClass) {
        clearException(env, "FindClass(java/lang/String)");
        return nullptr;
    }
    jstring result = nullptr;
    // The constructor String(byte[], String). NewStringUTF would read the text as modified UTF-8
    // instead.
    jmethodID ctor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    if (!ctor) {
        clearException(env, "String.<init>([BLjava/lang/String;)");
        env->DeleteLocalRef(stringClass);
        return nullptr;
    }
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    // Skipped if the array could not be made, because its exception is then still pending.
    jstring charset = bytes ? env->NewStringUTF("utf-8") : nullptr;
    if (bytes && charset) {
        env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
        result = static_cast<jstring>(env->NewObject(stringClass, ctor, bytes, charset));
    }
    if (!result) clearException(env, "new String(bytes, \"utf-8\")");
    if (charset) env->DeleteLocalRef(charset);
    if (bytes) env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(stringClass);
    return result;
}

std::string toStdString(JNIEnv* env, jstring text)
{
    // String.getBytes("utf-8") rather than GetStringUTFChars, whose "modified UTF-8" differs for
    // characters outside the basic plane and for NUL.
    if (!text) return {};
    std::string out;
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = getBytes ? env->NewStringUTF("utf-8") : nullptr;
    auto bytes = charset ? static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset)) : nullptr;
    if (bytes) {
        // The length is in bytes, not characters: a single character outside the basic plane takes
        // 4.
        out.resize(static_cast<std::size_t>(env->GetArrayLength(bytes)));
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
        env->DeleteLocalRef(bytes);
    } else {
        clearException(env, "String.getBytes(\"utf-8\")");
    }
    if (charset) env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

}  // namespace jni
