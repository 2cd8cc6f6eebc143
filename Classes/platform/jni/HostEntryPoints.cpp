// The native methods of com.tamo.prismhold.Utils the host calls, on any of its threads. Each
// hands its request (and value) to the game thread; see HostBridge.
#include <jni.h>

#include "platform/HostBridge.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_touchKeyCode(JNIEnv*, jclass, jint code)
{
    // The host's key code travels as the event's value; nothing is reported back to Java.
    HostBridge::post(HostEvent::TouchKeyCode, static_cast<int>(code));
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_touchKeyUp(JNIEnv*, jclass, jint code)
{
    // A key's release goes out as GamepadKeyUp, while touchKeyCode above posts TouchKeyCode, so
    // look for both names when following a key through the game.
    HostBridge::post(HostEvent::GamepadKeyUp, static_cast<int>(code));
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_selectLearningColor(JNIEnv*, jclass, jint index)
{
    HostBridge::post(HostEvent::SelectLearningColor, static_cast<int>(index));
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_selectProp(JNIEnv*, jclass)
{
    // Requests without a value post the event alone and leave the value to HostBridge::post.
    HostBridge::post(HostEvent::SelectProp);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_useProp(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::UseProp);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_touchPlane(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::TouchPlane);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_resetColor(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::ResetColor);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_answerDialogOrPause(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::AnswerDialogOrPause);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_clickBack(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::ClickBack);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_readyToShowKeyGuide(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::ReadyToShowKeyGuide);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_showKeyGuide(JNIEnv*, jclass)
{
    // The event is called CreateGuide rather than after the Java method; RemoveGuide, posted
    // below, is its counterpart.
    HostBridge::post(HostEvent::CreateGuide);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_removeKeyGuide(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::RemoveGuide);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_exitGame(JNIEnv*, jclass)
{
    HostBridge::post(HostEvent::ExitGame);
}

JNIEXPORT void JNICALL Java_com_tamo_prismhold_Utils_setColorAssist(JNIEnv*, jclass, jboolean on)
{
    // jboolean is an unsigned byte, so comparing it with JNI_TRUE gives the receiver exactly 1 or
    // 0: a 1 from Java stays 1 and any other value becomes 0.
    HostBridge::post(HostEvent::SetColorAssist, on == JNI_TRUE ? 1 : 0);
}

}  // extern "C"
