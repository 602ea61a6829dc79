/*
 * Keeps the VM in one atomic pointer, so any thread can ask for its own environment while loading
 * or unloading sets it.
 */
#include "JniContext.h"

#include <atomic>

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
}

void JniContext::setJavaVm(JavaVM* vm)
{
    g_vm = vm;
}

JNIEnv* JniContext::currentEnv()
{
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    // GetEnv does not attach a thread.
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JniContext::clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
