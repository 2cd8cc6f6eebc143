// The native methods of com.tamo.prismhold.GameHost: the host's thread drives the game's frames.
#include <jni.h>

#include "platform/HostedGame.h"
#include "platform/jni/JavaVm.h"

extern "C" {

// The exported name spells out the Java package, class and method, which is how the VM finds the
// function, and extern "C" keeps it unmangled; renaming only one side breaks the call.
JNIEXPORT jboolean JNICALL Java_com_tamo_prismhold_GameHost_start(JNIEnv* env, jclass, jstring resourceRoot,
                                                                  jstring writableDir)
{
    // Both Java strings are copied into std::string before the game sees them, and a null one
    // arrives as an empty string.
    const bool started = HostedGame::start(jni::toStdString(env, resourceRoot), jni::toStdString(env, writableDir));
    return started ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tamo_prismhold_GameHost_frame(JNIEnv*, jclass)
{
    return HostedGame::frame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_GameHost_enterBackground(JNIEnv*, jclass)
{
    HostedGame::enterBackground();
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_GameHost_enterForeground(JNIEnv*, jclass)
{
    HostedGame::enterForeground();
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_GameHost_stop(JNIEnv*, jclass)
{
    HostedGame::stop();
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_GameHost_touch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y)
{
    // The phase code and the coordinates pass through just as the host gave them.
    HostedGame::touch(phase, x, y);
}

}  // extern "C"
