#pragma once
// The Java VM that loaded the module, recorded at load, and the calling thread's environment.
#include <jni.h>

class JniContext {
public:
    static void setJavaVm(JavaVM* vm);
    // The environment of the calling thread; null before the module was loaded by a VM or on a
    // thread the VM does not know (the bridge then does nothing, as when a class is missing).
    static JNIEnv* currentEnv();
    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
};
