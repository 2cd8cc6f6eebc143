// The library's life in the Java VM: the VM is kept for the game's calls into Java.
#include <jni.h>

#include "platform/HostBridge.h"
#include "platform/jni/JavaHostServices.h"
#include "platform/jni/JavaVm.h"

namespace {

// Lives as long as the library; the bridge only borrows it.
JavaHostServices& javaHost()
{
    static JavaHostServices* host = new JavaHostServices();
    return *host;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jni::setJavaVM(vm);
    javaHost().cacheClasses(env);
    HostBridge::setServices(&javaHost());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/)
{
    HostBridge::setServices(nullptr);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) javaHost().releaseClasses(env);
    jni::setJavaVM(nullptr);
}
