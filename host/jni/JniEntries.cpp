// Game state belongs to the engine's thread and nothing in it is locked, so an entry the host
// calls on any other thread is queued for the start of the next frame; the line it logs when it
// runs tells in the host's log which calls came from elsewhere.
#include "JniEntries.h"

#include <string>
#include <utility>

#include "HeadlessRun.h"
#include "JniContext.h"
#include "JniHostBridge.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "shell/TD_NativeEntries.h"

namespace {

template <class Entry>
void deliver(const char* name, Entry entry)
{
    auto& queue = engine::MainThreadQueue::instance();
    if (queue.isEngineThread()) {
        entry();
        return;
    }
    queue.post([name, entry = std::move(entry)] {
        engine::log("host: %s from another thread ran on the engine thread", name);
        entry();
    });
}

// Empty for a null string.
std::string toString(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        JniContext::clearException(env);
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace

extern "C" {

jint JNI_OnLoad(JavaVM* vm, void*)
{
    JniContext::setJavaVm(vm);
    return JNI_VERSION_1_4;
}

void JNI_OnUnload(JavaVM*, void*)
{
    JniContext::setJavaVm(nullptr);
}

void Java_com_android_Glacis_Glacis_nativePauseGame(JNIEnv*, jclass)
{
    deliver("nativePauseGame", [] { nativePauseGame(); });
}

void Java_com_android_Glacis_Glacis_nativeResumeGame(JNIEnv*, jclass)
{
    deliver("nativeResumeGame", [] { nativeResumeGame(); });
}

void Java_com_android_Glacis_Glacis_nativeIsOpenSound(JNIEnv*, jclass, jboolean flag)
{
    const int on = flag ? 1 : 0;
    deliver("nativeIsOpenSound", [on] { nativeIsOpenSound(on); });
}

jint Java_com_android_Glacis_Glacis_nativeRunHeadless(JNIEnv* env, jclass, jint frames, jstring resourceDir,
                                                      jstring saveDir)
{
    HeadlessRequest request;
    request.frames = frames;
    request.resourceDir = toString(env, resourceDir);
    request.saveDir = toString(env, saveDir);
    JniHostBridge bridge;
    return HeadlessRun::run(request, bridge);
}

}  // extern "C"
