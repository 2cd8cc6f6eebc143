#pragma once

#include <jni.h>

#include <string>

// The Java VM the library was loaded into, and the environment of the calling thread.
namespace jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment. A thread the VM does not know yet is attached, and detached
// again when it ends. Null without a VM (or when attaching fails).
JNIEnv* currentEnv();

// Clears a pending Java exception, logging what it was about; true if there was one.
bool clearException(JNIEnv* env, const char* what);

// A Java string of `text`'s UTF-8 bytes, decoded by Java with the charset "utf-8". A local
// reference the caller deletes; null (with the exception cleared) when Java cannot make it.
jstring stoJstring(JNIEnv* env, const std::string& text);

// A Java string's UTF-8 text ("" for null).
std::string toStdString(JNIEnv* env, jstring text);

}  // namespace jni
